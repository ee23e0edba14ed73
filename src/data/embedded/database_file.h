#pragma once

#include "data/embedded/password_hash.h"

#include <QString>

struct sqlite3;

namespace vorda::data::embedded {

// Stores an account's or role's password hash under key in table
// (ENGINE_ACCOUNT or ENGINE_ROLE), replacing the one there. Throws
// DatabaseError.
void storePasswordHash(sqlite3* db, const char* table, const QString& key, const SaltedHash& stored);

// Administration of an embedded database file (not a user session): creates
// the host's tables and the engine's own, keeps accounts and the role
// password as salted hashes, and holds the engine's settings.
class DatabaseFile {
public:
    // Creates a new file with every table, index and engine table; an existing
    // file at that path is replaced. Throws DatabaseError on failure.
    static DatabaseFile create(const QString& path);
    // Opens an existing file; throws DatabaseError when it is missing.
    explicit DatabaseFile(const QString& path);
    DatabaseFile(DatabaseFile&& other) noexcept;
    DatabaseFile& operator=(DatabaseFile&&) = delete;
    ~DatabaseFile();

    void addAccount(const QString& userName, const QString& password);
    void setRolePassword(const QString& role, const QString& password);
    // SYSDATE is the local clock plus this offset (tests move the server's clock).
    void setSysdateOffsetSeconds(qint64 seconds);

    // Runs native SQLite SQL (fixtures, bulk loads). Throws DatabaseError.
    void exec(const QString& sqliteSql);
    sqlite3* handle() const { return db_; }

private:
    explicit DatabaseFile(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

} // namespace vorda::data::embedded
