// The runtime folder that our application objects get where the session
// names none: without it Qt warns on standard error as the object starts.
#include "report/application_arguments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorda::report {
namespace {

// XDG_RUNTIME_DIR as a case needs it, restored afterwards.
class RuntimeVariable {
public:
    explicit RuntimeVariable(const char* value) {
        if (value) qputenv("XDG_RUNTIME_DIR", value);
        else qunsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeVariable() {
        if (saved_.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", saved_);
    }
    RuntimeVariable(const RuntimeVariable&) = delete;
    RuntimeVariable& operator=(const RuntimeVariable&) = delete;

private:
    const QByteArray saved_ = qgetenv("XDG_RUNTIME_DIR");
};

TEST(RuntimeFolder, OneOfTheUsersOwnIsNamedWhereTheSessionNamesNone) {
    char program[] = "program";
    char* argv[] = {program, nullptr};
    const RuntimeVariable unset(nullptr);
    const ApplicationArguments arguments(1, argv, ApplicationUse::Windows);

    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(folder.startsWith(QDir::tempPath() + "/")) << folder.toStdString();
    // Qt takes it (making it, the owner's alone) instead of warning.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), folder);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(RuntimeFolder, TheSessionsOwnIsKept) {
    char program[] = "program";
    char* argv[] = {program, nullptr};
    const RuntimeVariable session("/run/user/1000");
    const ApplicationArguments arguments(1, argv, ApplicationUse::Windows);
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QByteArrayLiteral("/run/user/1000"));
}

} // namespace
} // namespace vorda::report
