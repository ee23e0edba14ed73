// Oracle's error numbers and wording for the embedded engine's failures.
#include "data/embedded/oracle_errors.h"

#include "data/embedded/sql_tree.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace vorda::data::embedded {

DatabaseError oracleError(int code, const QString& text) {
    return DatabaseError(code, QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text));
}

namespace {

// "A.B" -> "\"A\".\"B\"", as Oracle names an identifier in its messages.
QString quotedPath(const QString& name) {
    QStringList parts = name.toUpper().split(QLatin1Char('.'));
    for (QString& part : parts) part = QLatin1Char('"') + part + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

// What follows SQLite's "<kind> constraint failed: " (the table.column list).
QString constraintSubject(const QString& message) {
    const qsizetype colon = message.indexOf(QLatin1String("failed:"));
    return colon < 0 ? QString() : message.mid(colon + 7).trimmed();
}

QString after(const QString& message, const QString& prefix) { return message.mid(prefix.size()).trimmed(); }

// Errors that our own SQL functions raised already carry their ORA number at
// the head of the message ("ORA-01476: ..."); PLS- errors are reported by
// Oracle under ORA-06550.
std::optional<DatabaseError> ownError(const QString& message) {
    static const QRegularExpression head(QStringLiteral("^ORA-(\\d{5}):"));
    const QRegularExpressionMatch m = head.match(message);
    if (m.hasMatch()) return DatabaseError(m.captured(1).toInt(), message);
    if (message.startsWith(QLatin1String("PLS-"))) return DatabaseError(6550, message);
    return std::nullopt;
}

// SQLite's generic SQLITE_ERROR carries no finer code: only its text tells a
// missing table from a syntax error.
DatabaseError fromGenericError(const QString& message) {
    static const QString noTable = QStringLiteral("no such table:");
    static const QString noColumn = QStringLiteral("no such column:");
    static const QString noFunction = QStringLiteral("no such function:");
    static const QString ambiguous = QStringLiteral("ambiguous column name:");

    if (message.startsWith(noTable)) return oracleError(942, "table or view does not exist");
    if (message.startsWith(noColumn))
        return oracleError(904, quotedPath(after(message, noColumn)) + QStringLiteral(": invalid identifier"));
    if (message.startsWith(noFunction))
        return oracleError(904, quotedPath(after(message, noFunction)) + QStringLiteral(": invalid identifier"));
    if (message.startsWith(QLatin1String("wrong number of arguments")))
        return oracleError(909, "invalid number of arguments");
    if (message.startsWith(QLatin1String("too many arguments on function")))
        return oracleError(939, "too many arguments for function");
    if (message.startsWith(ambiguous)) return oracleError(918, "column ambiguously defined");
    // SQLite's parser gives up before our own limit on nested subqueries and
    // CASE, and its expression depth (each AND, OR or operator one level) can
    // run out within our limits: the statement is refused as ours refuses one
    // nested too deeply.
    if (message == QLatin1String("parser stack overflow")
        || message.startsWith(QLatin1String("Expression tree is too large")))
        return nestingTooDeep();
    if (message.contains(QLatin1String("syntax error")) || message == QLatin1String("incomplete input"))
        return oracleError(933, "SQL command not properly ended");
    if (message.contains(QLatin1String("SELECTs to the left and right of")))
        return oracleError(1789, "query block has incorrect number of result columns");
    return oracleError(600, QStringLiteral("internal error code, arguments: [sqlite], [%1]").arg(message));
}

} // namespace

DatabaseError oracleErrorFor(int extendedCode, const QString& message) {
    if (std::optional<DatabaseError> own = ownError(message)) return *own;
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return oracleError(1, QStringLiteral("unique constraint (VORDA.%1) violated").arg(constraintSubject(message)));
    case SQLITE_CONSTRAINT_NOTNULL:
        return oracleError(1400, QStringLiteral("cannot insert NULL into (\"VORDA\".%1)")
                                     .arg(quotedPath(constraintSubject(message))));
    case SQLITE_CONSTRAINT_CHECK:
        return oracleError(2290, QStringLiteral("check constraint (VORDA.%1) violated").arg(constraintSubject(message)));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return oracleError(2291, "integrity constraint violated - parent key not found");
    default: break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_ERROR: return fromGenericError(message);
    case SQLITE_CONSTRAINT: return oracleError(2290, QStringLiteral("check constraint violated (%1)").arg(message));
    case SQLITE_MISMATCH: return oracleError(1722, "invalid number");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return oracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    case SQLITE_READONLY: return oracleError(16000, "database or pluggable database open for read-only access");
    case SQLITE_FULL: return oracleError(1653, QStringLiteral("unable to extend table (%1)").arg(message));
    case SQLITE_IOERR: return oracleError(1115, QStringLiteral("IO error reading block from file (%1)").arg(message));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return oracleError(1578, QStringLiteral("ORACLE data block corrupted (%1)").arg(message));
    case SQLITE_CANTOPEN: return oracleError(1157, QStringLiteral("cannot identify/lock data file (%1)").arg(message));
    case SQLITE_NOMEM: return oracleError(4030, "out of process memory");
    case SQLITE_INTERRUPT: return oracleError(1013, "user requested cancel of current operation");
    case SQLITE_TOOBIG: return oracleError(1489, "result of string concatenation is too long");
    case SQLITE_RANGE: return oracleError(1006, "bind variable does not exist");
    default: break;
    }
    return oracleError(600, QStringLiteral("internal error code, arguments: [sqlite], [%1]").arg(message));
}

DatabaseError oracleErrorFromSqlite(sqlite3* db) {
    return oracleErrorFor(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace vorda::data::embedded
