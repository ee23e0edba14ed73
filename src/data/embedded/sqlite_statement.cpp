#include "data/embedded/sqlite_statement.h"

#include "data/embedded/oracle_errors.h"
#include "data/embedded/oracle_format.h"
#include "data/numeric_conversion.h"

#include <cmath>

#include <sqlite3.h>

namespace vorda::data::embedded {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
        const DatabaseError error = oracleErrorFromSqlite(db_);
        sqlite3_finalize(stmt_);
        throw error;
    }
    if (!stmt_) throw oracleError(900, "invalid SQL statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

namespace {

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_bind_null(stmt, index);  // Oracle has no empty string
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindNumber(sqlite3_stmt* stmt, int index, double value) {
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value));
    else
        sqlite3_bind_double(stmt, index, value);
}

} // namespace

void SqliteStatement::bind(int index, const Param& param) {
    const QVariant& v = param.value();
    if (v.isNull()) {
        sqlite3_bind_null(stmt_, index);
        return;
    }
    switch (param.dataType()) {
    case ParamType::Date: bindText(stmt_, index, storedDateText(v.toDate().startOfDay())); return;
    case ParamType::DateTime: bindText(stmt_, index, storedDateText(v.toDateTime())); return;
    case ParamType::Float:
    case ParamType::Currency: bindNumber(stmt_, index, v.toDouble()); return;
    case ParamType::Integer:
    case ParamType::SmallInt:
    case ParamType::Byte:
    case ParamType::LargeInt: sqlite3_bind_int64(stmt_, index, integerValue(v)); return;
    case ParamType::String: bindText(stmt_, index, v.toString()); return;
    case ParamType::Blob: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case ParamType::Unknown: break;
    }
    // A value without a declared type binds by what it holds.
    switch (v.metaType().id()) {
    case QMetaType::QDate: bindText(stmt_, index, storedDateText(v.toDate().startOfDay())); return;
    case QMetaType::QDateTime: bindText(stmt_, index, storedDateText(v.toDateTime())); return;
    case QMetaType::Double:
    case QMetaType::Float: bindNumber(stmt_, index, v.toDouble()); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool: sqlite3_bind_int64(stmt_, index, v.toLongLong()); return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: bindText(stmt_, index, v.toString()); return;
    }
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const DatabaseError error = oracleErrorFromSqlite(db_);
    sqlite3_reset(stmt_);
    throw error;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

} // namespace vorda::data::embedded
