#include "session/format_settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorda::session {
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

} // namespace
} // namespace vorda::session
