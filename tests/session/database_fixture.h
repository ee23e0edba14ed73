#pragma once

#include "data/embedded/database_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vorda::testing {

// A small embedded database in a temporary folder with the account
// VORDA / senha123, the role password of VORDA_USER, and a settings file
// holding that role password, named by VORDA_SETTINGS while the fixture lives.
class DatabaseFixture {
public:
    static inline const QString kUser = QStringLiteral("VORDA");
    static inline const QString kPassword = QStringLiteral("senha123");
    static inline const QString kRolePassword = QStringLiteral("ROLE4VORDA99");

    DatabaseFixture();
    ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture&) = delete;
    DatabaseFixture& operator=(const DatabaseFixture&) = delete;

    const QString& databasePath() const { return databasePath_; }
    data::embedded::DatabaseFile& admin() { return admin_; }

    // Replaces the settings file's text.
    void writeSettings(const QByteArray& text);

    // "SERVER NAME", "USER NAME" and "PASSWORD" lines for this database,
    // CR LF ended, followed by extra.
    QByteArray connectionText(const QByteArray& extra = {}) const;

private:
    QTemporaryDir dir_;
    QString databasePath_;
    QString settingsPath_;
    data::embedded::DatabaseFile admin_;
};

} // namespace vorda::testing
