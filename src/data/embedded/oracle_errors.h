#pragma once

#include "data/database_error.h"

struct sqlite3;

namespace vorda::data::embedded {

// An error in Oracle's form, its number as the code:
// "ORA-00942: table or view does not exist".
DatabaseError oracleError(int code, const QString& text);

// The Oracle error for an SQLite failure: SQLite's extended result code
// decides (constraint kinds, mismatch, busy or locked, read-only, ...); its
// message text only where SQLite gives no finer code than SQLITE_ERROR, and
// for the name an error cites. Messages that our own functions raised carry
// their ORA number already and keep it.
DatabaseError oracleErrorFor(int extendedCode, const QString& message);

// The Oracle error that matches SQLite's last error on db.
DatabaseError oracleErrorFromSqlite(sqlite3* db);

} // namespace vorda::data::embedded
