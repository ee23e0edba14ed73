// The session set-up and helper routines' statement texts, run verbatim on
// the embedded engine.

#include "data/database_error.h"
#include "data/statement.h"
#include "statement_fixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace vorda::test {
namespace {

QStringList queryRows(data::Connection& connection, const QStringList& lines) {
    data::Query query(&connection);
    for (const QString& line : lines) query.addLine(line);
    query.open();
    return rowTexts(query.result());
}

const QStringList kLogoLines = {QStringLiteral("SELECT LOGOTIPO FROM VORDA_FIS.EMPRESA"),
                                QStringLiteral(" WHERE CODIGO_EMPRESA = VORDA.PKG_VORDA.GET_EMPRESA")};

TEST(SessionStatements, ServerClockComesAsData) {
    StatementFixture fixture;
    data::Query query(&fixture.connection());
    query.addLine(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    ASSERT_EQ(columnNames(query.result()), QStringList{QStringLiteral("Data")});
    ASSERT_EQ(query.result().rows.size(), 1);
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(query.result().rows[0][0].toDateTime().secsTo(now)), 2);
}

TEST(SessionStatements, LogoIsTheSessionCompanys) {
    StatementFixture fixture;
    // Company 1 from the set-up has a picture, company 2 none, company 9 no row.
    EXPECT_EQ(queryRows(fixture.connection(), kLogoLines), QStringList{QStringLiteral("blob:424D0102")});
    fixture.setCompany(2);
    EXPECT_EQ(queryRows(fixture.connection(), kLogoLines), QStringList{QStringLiteral("(null)")});
    fixture.setCompany(9);
    EXPECT_EQ(queryRows(fixture.connection(), kLogoLines), QStringList{});
}

TEST(SessionStatements, InListKeepsOneValueColumnPerRowAndClearsOneKey) {
    StatementFixture fixture;
    fixture.addToInList(1, 101);
    fixture.addToInList(3, QStringLiteral("UE"));
    fixture.addToInList(5, QDateTime(QDate(2025, 3, 10), QTime(8, 30)));
    const QStringList all = {QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM VORDA.CLAUSULA_IN ORDER BY CHAVE")};
    EXPECT_EQ(queryRows(fixture.connection(), all),
              (QStringList{"1|101|(null)|(null)", "3|(null)|(null)|UE", "5|(null)|2025-03-10 08:30:00|(null)"}));

    fixture.clearInList(1);
    EXPECT_EQ(queryRows(fixture.connection(), all),
              (QStringList{"3|(null)|(null)|UE", "5|(null)|2025-03-10 08:30:00|(null)"}));
}

TEST(SessionStatements, WrongRolePasswordFailsAndTheSessionGoesOn) {
    StatementFixture fixture;
    data::Command command(&fixture.connection());
    command.setLines(setRoleLines(QStringLiteral("ERRADA")));
    try {
        command.execute();
        FAIL() << "SET ROLE with a wrong password succeeded";
    } catch (const data::DatabaseError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("ORA-01979"))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral("ERRADA")));
    }
    command.setLines(setNlsLines());
    EXPECT_NO_THROW(command.execute());
    EXPECT_EQ(queryRows(fixture.connection(), kLogoLines), QStringList{QStringLiteral("blob:424D0102")});
}

} // namespace
} // namespace vorda::test
