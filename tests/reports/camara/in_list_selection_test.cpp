#include "reports/camara/in_list_selection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorda::camara {
namespace {

TEST(ChamberCode, AcceptsBlanksBeforeTheDigitsOnly) {
    const struct {
        const char* line;
        std::int32_t code;
    } valid[] = {{"101", 101}, {"  101", 101}, {"-5", -5}, {"+7", 7}, {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : valid) EXPECT_EQ(chamberCode(QString::fromLatin1(c.line)), c.code) << c.line;

    for (const char* line : {"101 ", "10 1", "abc", "", " ", "-", "2147483648", "1.5", "\t101"}) {
        try {
            chamberCode(QString::fromLatin1(line));
            ADD_FAILURE() << "accepted '" << line << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(line)));
        }
    }
}

TEST(BlankLine, BlanksAndControlCharactersOnly) {
    EXPECT_TRUE(isBlankLine(QString()));
    EXPECT_TRUE(isBlankLine(QStringLiteral(" \t \r")));
    EXPECT_FALSE(isBlankLine(QStringLiteral(" MI ")));
}

} // namespace
} // namespace vorda::camara
