#pragma once

#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace vorda::data {

// The integer a double stands for exactly, or nullopt when it has a fraction
// or lies beyond qint64 (casting such a value is undefined behaviour).
std::optional<qint64> exactInteger(double value);

// The nearest integer to value. Throws DatabaseError "ORA-01426: numeric
// overflow" beyond the range of qint64, as Oracle does for an integer that
// does not fit, and for NaN.
qint64 roundedInteger(double value);

// A variant as an integer: doubles rounded by roundedInteger (and so
// checked), every other kind through QVariant's own conversion.
qint64 integerValue(const QVariant& value);

} // namespace vorda::data
