#include "database_fixture.h"

#include <QFile>

namespace vorda::testing {

namespace {
QString pathIn(const QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)); }
} // namespace

DatabaseFixture::DatabaseFixture()
    : databasePath_(pathIn(dir_, "vorda.db")),
      settingsPath_(pathIn(dir_, "vorda.ini")),
      admin_(data::embedded::DatabaseFile::create(databasePath_)) {
    admin_.addAccount(kUser, kPassword);
    admin_.setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
    writeSettings("[session]\nrole password=" + kRolePassword.toLatin1() + "\n");
    qputenv("VORDA_SETTINGS", settingsPath_.toLocal8Bit());
}

DatabaseFixture::~DatabaseFixture() { qunsetenv("VORDA_SETTINGS"); }

void DatabaseFixture::writeSettings(const QByteArray& text) {
    QFile file(settingsPath_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

QByteArray DatabaseFixture::connectionText(const QByteArray& extra) const {
    return "SERVER NAME=sqlite:" + databasePath_.toLocal8Bit() + "\r\nUSER NAME=" + kUser.toLatin1()
        + "\r\nPASSWORD=" + kPassword.toLatin1() + "\r\n" + extra;
}

} // namespace vorda::testing
