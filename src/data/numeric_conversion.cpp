// Decimal to integer conversions that stay defined for every input.
#include "data/numeric_conversion.h"

#include "data/database_error.h"

#include <cmath>

namespace vorda::data {

namespace {

// 2^63: the first double beyond qint64. Every double below it in magnitude
// converts exactly; -2^63 itself is qint64's minimum.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool fitsInteger(double whole) { return whole >= -kTwoTo63 && whole < kTwoTo63; }

} // namespace

std::optional<qint64> exactInteger(double value) {
    if (!std::isfinite(value) || std::trunc(value) != value || !fitsInteger(value)) return std::nullopt;
    return static_cast<qint64>(value);
}

qint64 roundedInteger(double value) {
    const double whole = std::round(value);
    if (std::isnan(whole) || !fitsInteger(whole)) throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
    return static_cast<qint64>(whole);
}

qint64 integerValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return roundedInteger(value.toDouble());
    return value.toLongLong();
}

} // namespace vorda::data
