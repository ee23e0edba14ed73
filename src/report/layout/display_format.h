#pragma once

#include <QString>
#include <QVariant>

namespace vorda::report {

// Writes a value the way a data field shows it.
//  - Dates: "dd/mm/yyyy", "dd/mm/yyyy h:nn:ss " and the like (d, dd, m, mm,
//    yy, yyyy, h, hh, n, nn, s, ss; anything else, or text in quotes, as is).
//    Without a format: "dd/mm/yyyy", plus " hh:nn:ss" when there is a time.
//  - Numbers: "#,0;-#,0" and the like (sections positive;negative;zero, '0'
//    a required digit, '#' an optional one, ',' thousands grouping, '.' the
//    decimal point), with the locale's separators. Without a format: whole
//    numbers without separators, others with the locale's decimal point.
//  - Null prints blank; so does zero when blankWhenZero.
QString formatValue(const QVariant& value, const QString& format, bool blankWhenZero = false);

QString formatNumber(double value, const QString& format);
QString formatDateTime(const QDateTime& value, const QString& format);

} // namespace vorda::report
