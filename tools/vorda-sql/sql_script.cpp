/*
 * Splits script text into statements: lines collect into the current one until a line holding only
 * "/" closes it, and blank-only statements are dropped.
 */
#include "sql_script.h"

#include <QRegularExpression>

namespace vorda::sqltool {

namespace {

bool isBlank(const QStringList& lines) {
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) return false;
    return true;
}

} // namespace

QVector<QStringList> splitStatements(const QString& script) {
    QVector<QStringList> statements;
    QStringList current;
    auto finish = [&] {
        if (!isBlank(current)) statements.append(current);
        current.clear();
    };
    // The alternation tries "\r\n" before "\r", so a Windows line break counts as one break, not
    // two.
    QStringList lines = script.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break ends the last line; it does not open another.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines) {
        if (line.trimmed() == QLatin1String("/"))
            finish();
        else
            current.append(line);
    }
    // A last statement with no closing "/" is kept here.
    finish();
    return statements;
}

} // namespace vorda::sqltool
