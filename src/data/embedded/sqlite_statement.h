#pragma once

#include "data/param.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace vorda::data::embedded {

// A prepared SQLite statement, finalized with its owner. Errors are thrown as
// DatabaseError in Oracle's form.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    // Binds a parameter value the way the engine stores it: dates as
    // 'YYYY-MM-DD HH:MM:SS' text, an empty string as null, whole floating
    // point values as integers.
    void bind(int index, const Param& param);
    // Advances to the next row; false when there is none.
    bool step();
    // Makes the statement ready to run again, with no values bound.
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace vorda::data::embedded
