#include "data/client_data_set.h"
#include "data/database_error.h"
#include "data/numeric_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorda::data;

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A one-row data set whose NUMBER column holds value as the driver gave it.
qint64 asIntegerOf(const QVariant& value) {
    ResultSet r;
    r.columns = {{QStringLiteral("N"), DriverType::Double, 0, 0}};
    r.rows = {{value}};
    ClientDataSet cds;
    cds.openWith(r);
    return cds.fieldByName(QStringLiteral("N")).asInteger();
}

} // namespace

TEST(NumericConversion, AsIntegerRoundsInRangeAndOverflowsBeyondIt) {
    struct Case {
        QVariant value;
        std::optional<qint64> expected;  // nullopt: ORA-01426
    };
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {1e15 + 0.5, qint64(1e15) + 1},
        {kTwoTo63 - 1024, kMax - 1023},  // the largest double below 2^63
        {-kTwoTo63, kMin},
        {kTwoTo63, std::nullopt},
        {-kTwoTo63 - 2048, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {QVariant(QStringLiteral("42")), 42},
        {QVariant(), 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.value.toString().toStdString();
        if (c.expected) {
            EXPECT_EQ(asIntegerOf(c.value), *c.expected) << what;
            continue;
        }
        try {
            asIntegerOf(c.value);
            ADD_FAILURE() << what << ": no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), "ORA-01426: numeric overflow") << what;
        }
    }
}

TEST(NumericConversion, IntegerColumnsRefuseADoubleBeyondRangeWhenTheRowsAreTaken) {
    // A whole-number column is an integer field: the hand-over converts the value.
    ResultSet r;
    r.columns = {{QStringLiteral("N"), DriverType::Integer, 0, 0}};
    r.rows = {{7.0}, {1e300}};
    ClientDataSet cds;
    EXPECT_THROW(cds.openWith(r), DatabaseError);
    r.rows = {{7.0}, {QVariant(kMax)}};
    cds.openWith(r);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("N")).asInteger(), 7);
    cds.next();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("N")).asInteger(), kMax);
}

TEST(NumericConversion, ExactIntegerOnlyForWholeValuesInRange) {
    EXPECT_EQ(exactInteger(12.0), 12);
    EXPECT_EQ(exactInteger(-kTwoTo63), kMin);
    EXPECT_EQ(exactInteger(12.5), std::nullopt);
    EXPECT_EQ(exactInteger(kTwoTo63), std::nullopt);
    EXPECT_EQ(exactInteger(1e300), std::nullopt);
    EXPECT_EQ(exactInteger(std::nan("")), std::nullopt);
}
