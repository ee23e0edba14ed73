#include "engine_fixture.h"

#include "data/database_error.h"
#include "data/statement.h"

namespace vorda::data::embedded::test {

namespace {

QString openError(Connection& c) {
    try {
        c.open();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST_F(EngineTest, WrongAccountIsRefusedWithOracleLogonError) {
    const QString expected = QStringLiteral("ORA-01017: invalid username/password; logon denied");
    auto wrongPassword = connect(kUser, QStringLiteral("senha errada"));
    EXPECT_EQ(openError(*wrongPassword), expected);
    EXPECT_FALSE(wrongPassword->connected());
    auto unknownUser = connect(QStringLiteral("ninguem"), kPassword);
    EXPECT_EQ(openError(*unknownUser), expected);
    auto caseOfPassword = connect(kUser, kPassword.toLower());
    EXPECT_EQ(openError(*caseOfPassword), expected);
    auto userInOtherCase = connect(kUser.toUpper(), kPassword);
    EXPECT_EQ(openError(*userInOtherCase), QString());
}

TEST_F(EngineTest, WrongRolePasswordFailsWithoutShowingItAndTheSessionGoesOn) {
    const QString wrong = QStringLiteral("SEGREDO123");
    const QString message = errorOf(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + wrong);
    EXPECT_EQ(message, "ORA-01979: missing or invalid password for role 'VORDA_USER'");
    EXPECT_FALSE(message.contains(wrong));
    EXPECT_NO_THROW(run(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword));
    EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1);
}

TEST_F(EngineTest, PasswordsAreNotStoredInClear) {
    db().close();
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains(kPassword.toUtf8()));
    EXPECT_FALSE(bytes.contains(kRolePassword.toUtf8()));
}

TEST_F(EngineTest, BadStatementsGiveOracleErrorsAndTheConnectionStaysUsable) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT * FROM VORDA_PEC.NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"SELECT NAO_EXISTE FROM DUAL", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"SELECT D.NAO_EXISTE FROM DUAL D", "ORA-00904: \"D\".\"NAO_EXISTE\": invalid identifier"},
        {"SELECT \"NAO_EXISTE\" FROM DUAL", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"SELECT * FROM DUAL WHERE", "ORA-00933"},
        {"SELECT 1 FROM DUAL;", "ORA-00911: invalid character"},
        {"SELECT ( FROM DUAL", "ORA-00907: missing right parenthesis"},
        {"SELECT 'aberto FROM DUAL", "ORA-01756: quoted string not properly terminated"},
        {"FAZ ALGUMA COISA", "ORA-00900: invalid SQL statement"},
        {"", "ORA-00900: invalid SQL statement"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
        {"SELECT VORDA_PEC.PKG_X.NAO_EXISTE(1) FROM DUAL", "ORA-00904: \"VORDA_PEC\".\"PKG_X\".\"NAO_EXISTE\": invalid identifier"},
        {"SELECT VORDA.PKG_VORDA.GET_EMPRESA(1) FROM DUAL", "ORA-00909: invalid number of arguments"},
        {"BEGIN VORDA.PKG_VORDA.NAO_EXISTE(1); END;", "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'VORDA.PKG_VORDA.NAO_EXISTE' must be declared"},
        {"BEGIN VORDA.SET_NLS_PARAMETERS;", "ORA-06550"},
        {"INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)", nullptr},
        {"INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)", "ORA-00001: unique constraint"},
        {"INSERT INTO VORDA_FIS.EMPRESA (RAZAO_SOCIAL) VALUES ('x')", "ORA-01400: cannot insert NULL"},
    };
    for (const Case& c : cases) {
        if (!c.expected) {
            EXPECT_NO_THROW(run(QString::fromUtf8(c.sql)));
            continue;
        }
        EXPECT_TRUE(errorOf(QString::fromUtf8(c.sql)).startsWith(QString::fromUtf8(c.expected)))
            << c.sql << " gave " << errorOf(QString::fromUtf8(c.sql)).toStdString();
        EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1) << "after " << c.sql;
    }
}

TEST_F(EngineTest, UnboundParameterIsOracleError) {
    try {
        db().run(QStringLiteral("SELECT :nada FROM DUAL"), {});
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "ORA-01008: not all variables bound");
    }
}

TEST_F(EngineTest, FailedBlockUndoesItsChanges) {
    EXPECT_TRUE(errorOf("BEGIN\n  INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1);\n"
                        "  VORDA.NAO_EXISTE;\nEND;")
                    .startsWith("ORA-06550: line 3, column 3"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA.CLAUSULA_IN").toInt(), 0);
}

TEST_F(EngineTest, MissingDatabaseFileIsAClearError) {
    auto c = std::make_unique<Connection>();
    c->setDatabase(QStringLiteral("sqlite:/nonexistent/vorda.db"));
    c->setUserName(kUser);
    c->setPassword(kPassword);
    EXPECT_TRUE(openError(*c).startsWith("ORA-12154"));
    EXPECT_FALSE(QFile::exists("/nonexistent/vorda.db"));
}

} // namespace vorda::data::embedded::test
