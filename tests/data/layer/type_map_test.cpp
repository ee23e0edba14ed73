#include "data/type_map.h"

#include <gtest/gtest.h>

using namespace vorda::data;

namespace {

// The connection's rules as the session container declares them.
TypeMap sessionRules() {
    TypeMap map;
    map.setRules({
        {DriverType::FmtBcd, 0, 38, 1, 38, FieldType::Double},
        {DriverType::Bcd, 0, 2, 0, 0, FieldType::SByte},
        {DriverType::Bcd, 3, 4, 0, 0, FieldType::Int16},
        {DriverType::Bcd, 5, 8, 0, 0, FieldType::Int32},
        {DriverType::DateTime, -1, -1, -1, -1, FieldType::TimeStamp},
    });
    return map;
}

struct Case {
    DriverType driver;
    int precision, scale;
    FieldType expected;
};

class TypeMapRules : public testing::TestWithParam<Case> {};

TEST_P(TypeMapRules, MapsColumn) {
    const Case& c = GetParam();
    ColumnInfo column{QStringLiteral("X"), c.driver, c.precision, c.scale};
    EXPECT_EQ(fieldTypeName(sessionRules().fieldTypeOf(column)), std::string(fieldTypeName(c.expected)));
}

// A case is named by its column: the driver's type, precision and scale ("Bcd_10_2").
std::string columnName(const testing::TestParamInfo<Case>& info) {
    const char* driver = "";
    switch (info.param.driver) {
    case DriverType::Bcd: driver = "Bcd"; break;
    case DriverType::FmtBcd: driver = "FmtBcd"; break;
    case DriverType::Integer: driver = "Integer"; break;
    case DriverType::Double: driver = "Double"; break;
    case DriverType::String: driver = "String"; break;
    case DriverType::DateTime: driver = "DateTime"; break;
    case DriverType::Blob: driver = "Blob"; break;
    }
    return std::string(driver) + "_" + std::to_string(info.param.precision) + "_" + std::to_string(info.param.scale);
}

INSTANTIATE_TEST_SUITE_P(
    SessionRules, TypeMapRules,
    testing::Values(Case{DriverType::Bcd, 1, 0, FieldType::SByte},     // NUMBER(1)
                    Case{DriverType::Bcd, 2, 0, FieldType::SByte},
                    Case{DriverType::Bcd, 3, 0, FieldType::Int16},     // NUMBER(3,0)
                    Case{DriverType::Bcd, 4, 0, FieldType::Int16},
                    Case{DriverType::Bcd, 5, 0, FieldType::Int32},
                    Case{DriverType::Bcd, 8, 0, FieldType::Int32},
                    Case{DriverType::Bcd, 9, 0, FieldType::Bcd},       // 9..18 digits keep the decimal
                    Case{DriverType::Bcd, 10, 2, FieldType::Bcd},      // NUMBER(10,2)
                    Case{DriverType::FmtBcd, 10, 6, FieldType::Double},// NUMBER(10,6)
                    Case{DriverType::FmtBcd, 38, 0, FieldType::FmtBcd},
                    Case{DriverType::DateTime, 0, 0, FieldType::TimeStamp},
                    Case{DriverType::String, 30, 0, FieldType::String}),
    columnName);

TEST(TypeMap, WithoutRulesTheDriverTypeStays) {
    TypeMap map;
    EXPECT_EQ(map.fieldTypeOf({QStringLiteral("D"), DriverType::DateTime, 0, 0}), FieldType::DateTime);
    EXPECT_EQ(map.fieldTypeOf({QStringLiteral("N"), DriverType::Bcd, 3, 0}), FieldType::Bcd);
}

} // namespace
