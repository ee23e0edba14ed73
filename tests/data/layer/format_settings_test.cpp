#include "data/format_settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorda::data {
namespace {

struct NumberCase {
    const char* text;
    char decimal;
    std::optional<double> expected;
};

TEST(TextToFloat, ReadsNumbersWithTheModulesDecimalSeparator) {
    const NumberCase cases[] = {
        {"12", '.', 12},   {"12", ',', 12},        {" 7 ", ',', 7},          {"-3", '.', -3},
        {"+4", '.', 4},    {"12,5", ',', 12.5},    {"12.5", '.', 12.5},      {",5", ',', 0.5},
        {"1E2", '.', 100}, {"12.5", ',', std::nullopt}, {"12,5", '.', std::nullopt},
        {"", '.', std::nullopt}, {"abc", '.', std::nullopt}, {"1.000,5", ',', std::nullopt},
        {"12a", '.', std::nullopt}, {"-", '.', std::nullopt}, {"1e999", '.', std::nullopt},
    };
    for (const auto& c : cases) {
        FormatSettings format;
        format.decimalSeparator = QChar::fromLatin1(c.decimal);
        EXPECT_EQ(textToFloat(QString::fromLatin1(c.text), format), c.expected)
            << '"' << c.text << "\" with '" << c.decimal << "'";
    }
}

TEST(FormatSettings, TakesTheSeparatorsOfTheUsersLocale) {
    const FormatSettings brazil = FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(brazil.dateSeparator, u'/');
    EXPECT_EQ(brazil.timeSeparator, u':');
    EXPECT_EQ(brazil.decimalSeparator, u',');
    const FormatSettings germany = FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(germany.dateSeparator, u'.');
    EXPECT_EQ(germany.decimalSeparator, u',');
}

// Every date the module writes takes the user's separators into the short
// date format; the pattern itself is the module's.
TEST(FormatSettings, WritesDatesWithTheUsersSeparators) {
    struct Case {
        QChar date, time;
        const char* dateText;
        const char* dateTimeText;
        const char* logStamp;
    };
    const QDateTime moment(QDate(2026, 3, 9), QTime(5, 4, 3));
    const Case cases[] = {
        {u'/', u':', "09/03/2026", "09/03/2026 05:04:03", "09/03/2026 05:04:03"},
        {u'.', u':', "09.03.2026", "09.03.2026 05:04:03", "09.03.2026 05:04:03"},
        {u'-', u'.', "09-03-2026", "09-03-2026 05.04.03", "09-03-2026 05.04.03"},
    };
    for (const Case& c : cases) {
        FormatSettings format;
        format.shortDateFormat = QStringLiteral("dd/mm/yyyy");
        format.dateSeparator = c.date;
        format.timeSeparator = c.time;
        EXPECT_EQ(format.dateText(moment.date()), QString::fromLatin1(c.dateText));
        EXPECT_EQ(format.dateTimeText(moment), QString::fromLatin1(c.dateTimeText));
        EXPECT_EQ(format.format(u"dd/mm/yyyy hh:nn:ss", moment), QString::fromLatin1(c.logStamp));
        // A date box shows the same text.
        EXPECT_EQ(moment.date().toString(format.qtDatePattern()), QString::fromLatin1(c.dateText));
    }
}

TEST(FormatSettings, ReadsThePatternAsTheHostPlatformDoes) {
    FormatSettings format;
    format.dateSeparator = u'.';
    const QDateTime moment(QDate(2026, 12, 5), QTime(17, 8, 0));
    EXPECT_EQ(format.format(u"d/m/yy h:n", moment), QStringLiteral("5.12.26 17:8"));
    EXPECT_EQ(format.format(u"yyyy-mm-dd", moment), QStringLiteral("2026-12-05"));
    format.shortDateFormat = QStringLiteral("d/m/yyyy");
    EXPECT_EQ(format.dateText(moment.date()), QStringLiteral("5.12.2026"));
    EXPECT_EQ(moment.date().toString(format.qtDatePattern()), QStringLiteral("5.12.2026"));
}

} // namespace
} // namespace vorda::data
