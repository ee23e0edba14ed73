#include "data/type_map.h"

namespace vorda::data {

namespace {
bool inRange(int value, int min, int max) {
    return (min < 0 || value >= min) && (max < 0 || value <= max);
}
} // namespace

FieldType TypeMap::defaultFieldType(DriverType type) {
    switch (type) {
    case DriverType::Bcd: return FieldType::Bcd;
    case DriverType::FmtBcd: return FieldType::FmtBcd;
    case DriverType::Integer: return FieldType::Int64;
    case DriverType::Double: return FieldType::Double;
    case DriverType::String: return FieldType::String;
    case DriverType::DateTime: return FieldType::DateTime;
    case DriverType::Blob: return FieldType::Blob;
    }
    return FieldType::String;
}

FieldType TypeMap::fieldTypeOf(const ColumnInfo& column) const {
    for (const MapRule& rule : rules_) {
        if (rule.source == column.driverType && inRange(column.precision, rule.precisionMin, rule.precisionMax)
            && inRange(column.scale, rule.scaleMin, rule.scaleMax))
            return rule.target;
    }
    return defaultFieldType(column.driverType);
}

} // namespace vorda::data
