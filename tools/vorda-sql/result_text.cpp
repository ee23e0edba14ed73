/*
 * Turns query results into the tab-separated text vorda-sql prints, one value at a time through
 * valueText.
 */
#include "result_text.h"

#include <QDateTime>

#include <charconv>

namespace vorda::sqltool {

QString valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        char buffer[32];
        // to_chars with no precision writes the shortest text that reads back as the same double,
        // for example 0.1 as "0.1"; 32 characters hold any double.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble()).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        // The fixed 00:00:00 makes a Date column print like a DateTime column.
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default:
        return value.toString();
    }
}

QString resultText(const data::ResultSet& result) {
    QStringList names;
    for (const data::ColumnInfo& column : result.columns) names.append(column.name);
    QString text = names.join(u'\t') + u'\n';
    for (const auto& row : result.rows) {
        QStringList values;
        for (const QVariant& value : row) values.append(valueText(value));
        text += values.join(u'\t') + u'\n';
    }
    return text + u'\n';
}

} // namespace vorda::sqltool
