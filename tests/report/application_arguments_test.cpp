#include "report/application_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorda::report {
namespace {

// QT_QPA_PLATFORM as a case needs it, restored afterwards.
class PlatformVariable {
public:
    explicit PlatformVariable(const std::optional<QByteArray>& value) {
        if (value) qputenv("QT_QPA_PLATFORM", *value);
        else qunsetenv("QT_QPA_PLATFORM");
    }
    ~PlatformVariable() {
        if (saved_.isNull()) qunsetenv("QT_QPA_PLATFORM");
        else qputenv("QT_QPA_PLATFORM", saved_);
    }
    PlatformVariable(const PlatformVariable&) = delete;
    PlatformVariable& operator=(const PlatformVariable&) = delete;

private:
    QByteArray saved_ = qgetenv("QT_QPA_PLATFORM");
};

std::vector<std::string> commandLine(const std::vector<std::string>& given, ApplicationUse use) {
    std::vector<std::string> storage = given;
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ApplicationArguments arguments(static_cast<int>(given.size()), argv.data(), use);
    std::vector<std::string> made;
    for (int i = 0; i < arguments.argc(); ++i) made.emplace_back(arguments.argv()[i]);
    EXPECT_EQ(arguments.argv()[arguments.argc()], nullptr);
    return made;
}

TEST(ApplicationArguments, AddsTheReportPlatformOnlyWhereNothingNamesOne) {
    for (const ApplicationUse use : {ApplicationUse::Windows, ApplicationUse::Windowless}) {
        const std::string platform = reportPlatform(use).toStdString();
        std::vector<std::string> expected{"program"};
        if (!platform.empty()) expected.insert(expected.end(), {"-platform", platform});
        expected.push_back("archive.vra");
        {
            const PlatformVariable unset(std::nullopt);
            EXPECT_EQ(commandLine({"program", "archive.vra"}, use), expected);
            EXPECT_EQ(commandLine({"program", "-platform", "xcb", "a"}, use),
                      (std::vector<std::string>{"program", "-platform", "xcb", "a"}));
            EXPECT_EQ(commandLine({"program", "--platform", "minimal"}, use),
                      (std::vector<std::string>{"program", "--platform", "minimal"}));
        }
        const PlatformVariable named(QByteArrayLiteral("minimal"));
        EXPECT_EQ(commandLine({"program", "archive.vra"}, use), (std::vector<std::string>{"program", "archive.vra"}));
    }
}

} // namespace
} // namespace vorda::report
