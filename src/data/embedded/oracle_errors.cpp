#include "data/embedded/oracle_errors.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace vorda::data::embedded {

DatabaseError oracleError(int code, const QString& text) {
    return DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text));
}

namespace {

// "A.B" -> "\"A\".\"B\"", as Oracle names an identifier in its messages.
QString quotedPath(const QString& name) {
    QStringList parts = name.toUpper().split(QLatin1Char('.'));
    for (QString& part : parts) part = QLatin1Char('"') + part + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

QString after(const QString& message, const QString& prefix) { return message.mid(prefix.size()).trimmed(); }

} // namespace

DatabaseError oracleErrorFromSqlite(sqlite3* db) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (message.startsWith(QLatin1String("ORA-")) || message.startsWith(QLatin1String("PLS-")))
        return DatabaseError(message);

    static const QString noTable = QStringLiteral("no such table:");
    static const QString noColumn = QStringLiteral("no such column:");
    static const QString noFunction = QStringLiteral("no such function:");
    static const QString unique = QStringLiteral("UNIQUE constraint failed:");
    static const QString notNull = QStringLiteral("NOT NULL constraint failed:");
    static const QString ambiguous = QStringLiteral("ambiguous column name:");

    if (message.startsWith(noTable)) return oracleError(942, "table or view does not exist");
    if (message.startsWith(noColumn))
        return oracleError(904, quotedPath(after(message, noColumn)) + QStringLiteral(": invalid identifier"));
    if (message.startsWith(noFunction))
        return oracleError(904, quotedPath(after(message, noFunction)) + QStringLiteral(": invalid identifier"));
    if (message.startsWith(QLatin1String("wrong number of arguments")))
        return oracleError(909, "invalid number of arguments");
    if (message.startsWith(unique) || message.startsWith(QLatin1String("PRIMARY KEY must be unique")))
        return oracleError(1, QStringLiteral("unique constraint (VORDA.%1) violated").arg(after(message, unique)));
    if (message.startsWith(notNull)) {
        const QStringList parts = after(message, notNull).split(QLatin1Char('.'));
        return oracleError(1400, QStringLiteral("cannot insert NULL into (\"VORDA\".%1)")
                                     .arg(quotedPath(parts.join(QLatin1Char('.')))));
    }
    if (message.startsWith(ambiguous)) return oracleError(918, "column ambiguously defined");
    if (message.contains(QLatin1String("syntax error")) || message == QLatin1String("incomplete input"))
        return oracleError(933, "SQL command not properly ended");
    if (message.contains(QLatin1String("datatype mismatch"))) return oracleError(1722, "invalid number");
    if (message.contains(QLatin1String("database is locked")) || message.contains(QLatin1String("busy")))
        return oracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (message.contains(QLatin1String("readonly")) || message.contains(QLatin1String("read-only")))
        return oracleError(16000, "database or pluggable database open for read-only access");
    if (message.contains(QLatin1String("SELECTs to the left and right of")))
        return oracleError(1789, "query block has incorrect number of result columns");
    return oracleError(600, QStringLiteral("internal error code, arguments: [sqlite], [%1]").arg(message));
}

} // namespace vorda::data::embedded
