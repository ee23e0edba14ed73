#include "session/connection_text.h"

#include "data/connection.h"
#include "data/database_error.h"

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

// Without a server the connect says what is missing, not that a driver is
// absent: a text without "SERVER NAME", a blank one, and an empty file.
TEST(ConnectionText, WithoutServerNameTheConnectSaysWhatIsMissing) {
    for (const char* text : {"USER NAME=vorda\r\nPASSWORD=x\r\n", "SERVER NAME=  \r\nUSER NAME=vorda\r\n", ""}) {
        data::Connection connection;
        ConnectionText::fromAnsi(text).applyTo(connection);
        try {
            connection.open();
            ADD_FAILURE() << "connected with: " << text;
        } catch (const data::DatabaseError& error) {
            EXPECT_EQ(error.oraCode(), 12162);
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"SERVER NAME\""))) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("driver"))) << error.message().toStdString();
        }
        EXPECT_FALSE(connection.connected());
    }
}

} // namespace
} // namespace vorda::session
