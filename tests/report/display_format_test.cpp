#include "report/layout/display_format.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace vorda::report {
namespace {

class DisplayFormat : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(DisplayFormat, Numbers) {
    struct Case {
        QVariant value;
        const char* format;
        bool blankWhenZero;
        const char* expected;
    };
    const Case cases[] = {
        {qint64(1234567), "#,0;-#,0", false, "1.234.567"},
        {qint64(-1234), "#,0;-#,0", false, "-1.234"},
        {qint64(0), "#,0;-#,0", false, "0"},
        {qint64(0), "#,0;-#,0", true, ""},
        {qint64(999), "#,0", false, "999"},
        {qint64(-5), "#,0", false, "-5"},
        {1234.5, "#,0.00", false, "1.234,50"},
        {0.5, "0.##", false, "0,5"},
        {2.0, "0.##", false, "2"},
        {qint64(7), "000", false, "007"},
        {qint64(0), "#,0;-#,0;\"zero\"", false, "zero"},
        // Without a format: whole numbers without separators.
        {qint64(1234567), "", false, "1234567"},
        {12.0, "", false, "12"},
        {12.25, "", false, "12,25"},
        {qint64(0), "", true, ""},
        {QVariant(), "#,0", false, ""},
        {QStringLiteral("text"), "#,0", false, "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), c.blankWhenZero), QString::fromUtf8(c.expected))
            << c.format << " " << c.value.toString().toStdString();
}

TEST_F(DisplayFormat, Dates) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(formatValue(moment, QStringLiteral("dd/mm/yyyy")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(formatValue(moment, QStringLiteral("dd/mm/yyyy h:nn:ss ")), QStringLiteral("05/03/2024 7:08:09 "));
    EXPECT_EQ(formatValue(moment, QStringLiteral("d/m/yy hh:nn")), QStringLiteral("5/3/24 07:08"));
    EXPECT_EQ(formatValue(moment, QStringLiteral("'Dia' dd")), QStringLiteral("Dia 05"));
    EXPECT_EQ(formatValue(moment, QString()), QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(formatValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QString()), QStringLiteral("05/03/2024"));
}

} // namespace
} // namespace vorda::report
