#pragma once

#include <QByteArray>

#include <string>
#include <vector>

namespace vorda::report {

// What an application object that we make ourselves is for.
enum class ApplicationUse {
    Windows,     // shows windows: the module's own, the archive viewer
    Windowless,  // lays out and writes reports only
};

// The platform plug-in, with its options, that reports need for this use;
// empty where Qt's own choice serves.
QByteArray reportPlatform(ApplicationUse use);

// Qt's windowing looks into the session's runtime folder (XDG_RUNTIME_DIR) as
// it starts, and warns on standard error where the session names none (root
// on a server, a service): noise before a program's own output. Where none is
// named, this names a folder of the user's own in the temporary folder, which
// Qt makes (owner only) and checks as it would the session's. Nothing on
// Windows, where Qt keeps such files in the user's profile.
void nameRuntimeFolder();

// The command line for an application object that the module or one of our
// programs makes: the given arguments, plus "-platform" reportPlatform(use)
// where neither they nor QT_QPA_PLATFORM name a platform; its runtime folder
// is named (nameRuntimeFolder) for it too. Qt keeps references
// to argc() and argv() for the application object's whole life, so this
// object must outlive it.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv, ApplicationUse use);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

} // namespace vorda::report
