#pragma once

#include "data/field_type.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace vorda::data {

// One result column as the driver describes it.
struct ColumnInfo {
    QString name;
    DriverType driverType = DriverType::String;
    int precision = 0;  // NUMBER(p,s): p; text: declared length
    int scale = 0;
};

// A statement's whole result, fetched at once. Null is an invalid QVariant;
// numbers arrive as qint64 or double, text as QString, dates as QDateTime,
// blobs as QByteArray.
struct ResultSet {
    QVector<ColumnInfo> columns;
    QVector<QVector<QVariant>> rows;

    // Index of the column of that name, compared without regard to case; -1 if none.
    int columnIndex(const QString& name) const;
};

} // namespace vorda::data
