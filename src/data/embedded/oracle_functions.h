#pragma once

struct sqlite3;

namespace vorda::data::embedded {

struct SessionState;

// Registers on db the functions that give SQLite Oracle's meaning: ORA_CONCAT
// (the || operator), ORA_DIVIDE, TO_CHAR, SUBSTR, TRIM, UPPER, LOWER,
// WM_CONCAT, SYSDATE and USER. Text results of '' are null, as in Oracle.
// The session must outlive the connection's use of them.
void registerOracleFunctions(sqlite3* db, SessionState* session);

} // namespace vorda::data::embedded
