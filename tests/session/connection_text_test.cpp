#include "session/connection_text.h"

#include <gtest/gtest.h>

namespace vorda::session {
namespace {

struct LookupCase {
    const char* text;
    const char* name;
    QString expected;
};

TEST(ConnectionText, ReadsNamesAndValuesAsTheHostWritesThem) {
    const LookupCase cases[] = {
        {"SERVER NAME=orcl\r\nUSER NAME=vorda\r\n", "USER NAME", "vorda"},
        {"server name=orcl\nuser name=vorda\n", "USER NAME", "vorda"},           // LF only, lower case
        {"SERVER NAME=orcl\rUSER NAME=vorda", "user name", "vorda"},             // CR only
        {"PASSWORD=a=b==c\r\n", "PASSWORD", "a=b==c"},                          // after the first "="
        {"PASSWORD=first\r\nPASSWORD=second\r\n", "PASSWORD", "first"},         // first occurrence counts
        {"SERVER NAME=orcl\r\n", "PASSWORD", ""},                               // absent
        {"garbage line\r\nDEFAULT COMPANY=12\r\n", "DEFAULT COMPANY", "12"},   // other lines ignored
        {"DEFAULT COMPANY=\r\n", "DEFAULT COMPANY", ""},
        {"PASSWORD= spaced \r\n", "PASSWORD", " spaced "},                      // the value as it stands
        {"USER NAME=Jo\xE3o\r\n", "USER NAME", QStringLiteral("João")},         // Windows-1252
        {"", "SERVER NAME", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionText::fromAnsi(c.text).value(QString::fromLatin1(c.name)), c.expected) << c.text;
}

TEST(ConnectionText, NullTextReadsAsEmpty) {
    EXPECT_EQ(ConnectionText::fromAnsi(nullptr).value(QStringLiteral("SERVER NAME")), QString());
}

} // namespace
} // namespace vorda::session
