#include "data/embedded/column_description.h"

#include "data/embedded/oracle_format.h"

#include <QRegularExpression>

#include <cmath>

#include <sqlite3.h>

namespace vorda::data::embedded {

ColumnInfo describeDeclaredColumn(const QString& name, const char* declaredType) {
    ColumnInfo info;
    info.name = name;
    info.driverType = DriverType::String;  // refined by typeExpressionColumn when undeclared
    if (!declaredType) return info;
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\w+)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?)"));
    const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(declaredType));
    if (!m.hasMatch()) return info;
    const QString type = m.captured(1).toUpper();
    const bool sized = m.capturedLength(2) > 0;
    if (type == QLatin1String("NUMBER") || type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        if (!sized) {
            info.driverType = DriverType::FmtBcd;  // NUMBER without precision: Oracle's 38 digits
            info.precision = 38;
            return info;
        }
        info.precision = m.captured(2).toInt();
        info.scale = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
        info.driverType = info.precision <= 18 && info.scale <= 4 ? DriverType::Bcd : DriverType::FmtBcd;
    } else if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP")) {
        info.driverType = DriverType::DateTime;
    } else if (type == QLatin1String("BLOB") || type == QLatin1String("RAW")) {
        info.driverType = DriverType::Blob;
    } else if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        info.driverType = DriverType::Integer;
    } else if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") || type == QLatin1String("DOUBLE")) {
        info.driverType = DriverType::Double;
    } else {
        info.precision = sized ? m.captured(2).toInt() : 0;
    }
    return info;
}

QVariant readValue(sqlite3_stmt* stmt, int column, const ColumnInfo& info) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: {
        // Whole numbers arrive as integers, whatever way SQLite computed them.
        const double value = sqlite3_column_double(stmt, column);
        if (std::trunc(value) == value && std::fabs(value) < 9.0e15) return QVariant(static_cast<qint64>(value));
        return QVariant(value);
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(stmt, column)));
    }
    default: break;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                           sqlite3_column_bytes(stmt, column));
    if (info.driverType == DriverType::DateTime) {
        const QDateTime date = parseStoredDate(text);
        if (date.isValid()) return QVariant(date);
    }
    return QVariant(text);
}

void typeExpressionColumn(ResultSet& result, int column) {
    bool text = false, fraction = false, bytes = false, number = false;
    for (const QVector<QVariant>& row : result.rows) {
        const QVariant& v = row[column];
        if (v.isNull()) continue;
        switch (v.metaType().id()) {
        case QMetaType::LongLong: number = true; break;
        case QMetaType::Double: number = fraction = true; break;
        case QMetaType::QByteArray: bytes = true; break;
        default: text = true; break;
        }
    }
    ColumnInfo& info = result.columns[column];
    if (text || (!number && !bytes)) info.driverType = DriverType::String;
    else if (bytes) info.driverType = DriverType::Blob;
    else info.driverType = fraction ? DriverType::Double : DriverType::Integer;
}

} // namespace vorda::data::embedded
