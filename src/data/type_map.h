#pragma once

#include "data/field_type.h"
#include "data/result_set.h"

#include <QVector>

namespace vorda::data {

// One data-type map rule: a source type within a precision and scale range
// becomes the target type. Ranges are inclusive; -1 means "any".
struct MapRule {
    DriverType source;
    int precisionMin = -1, precisionMax = -1;
    int scaleMin = -1, scaleMax = -1;
    FieldType target;
};

class TypeMap {
public:
    void setRules(QVector<MapRule> rules) { rules_ = std::move(rules); }
    const QVector<MapRule>& rules() const { return rules_; }

    // The first matching rule decides; without one the driver's own type stays.
    FieldType fieldTypeOf(const ColumnInfo& column) const;

    // The type a column keeps when no rule matches.
    static FieldType defaultFieldType(DriverType type);

private:
    QVector<MapRule> rules_;
};

} // namespace vorda::data
