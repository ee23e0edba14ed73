#include "session/module_settings.h"

#include "session/binary_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vorda::session {
namespace {

TEST(ModuleSettings, ReadsNameValueLines) {
    const ModuleSettings settings = ModuleSettings::parse(QStringLiteral("; deployment of plant 3\r\n"
                                                                         "[vorda]\r\n"
                                                                         "# comment\n"
                                                                         "Role Password = ABC123\n"
                                                                         "footer caption=Vorda, sistemas = gado\n"
                                                                         "footer caption=second\n"
                                                                         "no equals sign\n"),
                                                          QStringLiteral("/etc/vorda.ini"));
    EXPECT_EQ(settings.value(QStringLiteral("role password")), QStringLiteral("ABC123"));
    EXPECT_EQ(settings.footerCaption(), QStringLiteral("Vorda, sistemas = gado"));
    EXPECT_EQ(settings.value(QStringLiteral("missing")), QString());
    EXPECT_EQ(settings.rolePassword(), QStringLiteral("ABC123"));
}

std::string rolePasswordError(const QString& text) {
    try {
        ModuleSettings::parse(text, QStringLiteral("/srv/vorda.ini")).rolePassword();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(ModuleSettings, UnusableRolePasswordIsAClearErrorThatKeepsTheSecret) {
    const std::string missing = rolePasswordError(QStringLiteral("footer caption=x\n"));
    EXPECT_NE(missing.find("role password"), std::string::npos) << missing;
    EXPECT_NE(missing.find("/srv/vorda.ini"), std::string::npos) << missing;

    const std::string empty = rolePasswordError(QStringLiteral("role password=\n"));
    EXPECT_NE(empty.find("não está configurada"), std::string::npos) << empty;

    // A value that would change the SET ROLE statement is refused, without showing it.
    const std::string injected = rolePasswordError(QStringLiteral("role password=SECRET99; DROP TABLE X\n"));
    EXPECT_NE(injected.find("caracteres não permitidos"), std::string::npos) << injected;
    EXPECT_EQ(injected.find("SECRET99"), std::string::npos) << injected;
}

TEST(ModuleSettings, LoadsTheFileNamedByVordaSettings) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("role password=FROMFILE1\n");
    file.close();

    qputenv("VORDA_SETTINGS", path.toLocal8Bit());
    EXPECT_EQ(ModuleSettings::defaultPath(), path);
    EXPECT_EQ(ModuleSettings::load().rolePassword(), QStringLiteral("FROMFILE1"));
    qunsetenv("VORDA_SETTINGS");

    // Otherwise vorda.ini beside the binary holding the module code (here the test program).
    const QString program = processExecutablePath();
    EXPECT_EQ(ModuleSettings::defaultPath(), QFileInfo(program).absoluteDir().filePath(QStringLiteral("vorda.ini")));
    EXPECT_EQ(ModuleSettings::loadFrom(dir.filePath(QStringLiteral("absent.ini"))).value(QStringLiteral("role password")),
              QString());
}

} // namespace
} // namespace vorda::session
