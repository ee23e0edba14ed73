#include "data/embedded/database_file.h"

#include "data/database_error.h"
#include "data/embedded/embedded_sql.h"
#include "data/embedded/password_hash.h"
#include "data/embedded/sqlite_statement.h"

#include <QFile>

#include <sqlite3.h>

namespace vorda::data::embedded {

namespace {

DatabaseError fileError(sqlite3* db, const QString& what) {
    return DatabaseError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

sqlite3* openFile(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("Cannot open the database file %1: %2").arg(path, message));
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void execOn(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw fileError(db, QStringLiteral("SQL error"));
}

} // namespace

void storePasswordHash(sqlite3* db, const char* table, const QString& key, const SaltedHash& stored) {
    SqliteStatement insert(db, QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (?1, ?2, ?3)").arg(QLatin1String(table)));
    // Bound as plain text: an Argon2id record has an empty salt, which the
    // engine's Oracle-style binding would turn into null.
    for (const auto& [index, text] : {std::pair{1, key}, std::pair{2, stored.salt}, std::pair{3, stored.hash}}) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(insert.handle(), index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    insert.step();
}

DatabaseFile DatabaseFile::create(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(path + suffix) && !QFile::remove(path + suffix))
            throw DatabaseError(QStringLiteral("Cannot replace the database file %1").arg(path + suffix));
    DatabaseFile file(openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    execOn(file.db_, "BEGIN");
    execOn(file.db_, schemaSql());
    execOn(file.db_, engineTablesSql());
    execOn(file.db_, "COMMIT");
    return file;
}

DatabaseFile::DatabaseFile(const QString& path) : db_(openFile(path, SQLITE_OPEN_READWRITE)) {}

DatabaseFile::DatabaseFile(DatabaseFile&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

DatabaseFile::~DatabaseFile() { sqlite3_close(db_); }

void DatabaseFile::addAccount(const QString& userName, const QString& password) {
    // Oracle user names are case-insensitive unless quoted; passwords are not.
    storePasswordHash(db_, "ENGINE_ACCOUNT", userName.toUpper(), hashPassword(password));
}

void DatabaseFile::setRolePassword(const QString& role, const QString& password) {
    storePasswordHash(db_, "ENGINE_ROLE", role.toUpper(), hashPassword(password));
}

void DatabaseFile::setSysdateOffsetSeconds(qint64 seconds) {
    SqliteStatement upsert(db_, QStringLiteral("INSERT OR REPLACE INTO ENGINE_SETTING VALUES ('SYSDATE_OFFSET_SECONDS', ?1)"));
    Param p;
    p.setAsLargeInt(seconds);
    upsert.bind(1, p);
    upsert.step();
}

void DatabaseFile::exec(const QString& sqliteSql) {
    const QByteArray utf8 = sqliteSql.toUtf8();
    if (sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw fileError(db_, QStringLiteral("SQL error"));
}

} // namespace vorda::data::embedded
