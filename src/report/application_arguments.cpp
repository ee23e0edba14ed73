#include "report/application_arguments.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace vorda::report {

ApplicationArguments::ApplicationArguments(int argc, char** argv, ApplicationUse use)
    : arguments_(argv, argv + std::max(argc, 0)) {
    const bool named = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                       || std::any_of(arguments_.begin(), arguments_.end(),
                                      [](const std::string& argument) { return argument == "-platform" || argument == "--platform"; });
    const QByteArray platform = reportPlatform(use);
    if (!named && !platform.isEmpty()) {
        const auto after = arguments_.empty() ? arguments_.end() : arguments_.begin() + 1;
        arguments_.insert(after, {"-platform", platform.toStdString()});
    }
    for (std::string& argument : arguments_) pointers_.push_back(argument.data());
    argc_ = static_cast<int>(pointers_.size());
    pointers_.push_back(nullptr);
    nameRuntimeFolder();
}

} // namespace vorda::report
