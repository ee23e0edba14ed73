#pragma once

#include "data/database_error.h"

struct sqlite3;

namespace vorda::data::embedded {

// An error in Oracle's form: "ORA-00942: table or view does not exist".
DatabaseError oracleError(int code, const QString& text);

// The Oracle error that matches SQLite's last error on db. Messages that our
// own functions raised already carry their ORA- code and pass unchanged.
DatabaseError oracleErrorFromSqlite(sqlite3* db);

} // namespace vorda::data::embedded
