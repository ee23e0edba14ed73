#include "sqlite_insert.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace vorda::demo {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

struct Binder {
    sqlite3_stmt* statement;
    int index;
    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(qint64 value) const { return sqlite3_bind_int64(statement, index, value); }
    int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const QString& value) const {
        const QByteArray utf8 = value.toUtf8();
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    int operator()(const QByteArray& value) const {
        return sqlite3_bind_blob(statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
};

} // namespace

PreparedInsert::PreparedInsert(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) fail(db_, sql);
}

PreparedInsert::~PreparedInsert() { sqlite3_finalize(statement_); }

void PreparedInsert::insert(std::initializer_list<SqlValue> values) {
    int index = 1;
    for (const SqlValue& value : values) {
        if (std::visit(Binder{statement_, index}, value) != SQLITE_OK) fail(db_, "bind");
        ++index;
    }
    if (sqlite3_step(statement_) != SQLITE_DONE) fail(db_, "insert");
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

} // namespace vorda::demo
