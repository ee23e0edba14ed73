#include "engine_fixture.h"

#include "data/database_error.h"
#include "data/embedded/oracle_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vorda::data::embedded::test {

namespace {

// The error a connect gives; none gives code -1.
DatabaseError openError(Connection& c) {
    try {
        c.open();
    } catch (const DatabaseError& e) {
        return e;
    }
    return DatabaseError(-1, QString());
}

} // namespace

TEST_F(EngineTest, WrongAccountIsRefusedWithOracleLogonError) {
    auto wrongPassword = connect(kUser, QStringLiteral("senha errada"));
    EXPECT_EQ(openError(*wrongPassword).oraCode(), 1017);
    EXPECT_FALSE(wrongPassword->connected());
    auto unknownUser = connect(QStringLiteral("ninguem"), kPassword);
    EXPECT_EQ(openError(*unknownUser).oraCode(), 1017);
    auto caseOfPassword = connect(kUser, kPassword.toLower());
    EXPECT_EQ(openError(*caseOfPassword).oraCode(), 1017);
    auto userInOtherCase = connect(kUser.toUpper(), kPassword);
    EXPECT_EQ(openError(*userInOtherCase).oraCode(), -1);
}

TEST_F(EngineTest, WrongRolePasswordFailsWithoutShowingItAndTheSessionGoesOn) {
    const QString wrong = QStringLiteral("SEGREDO123");
    EXPECT_EQ(codeOf(db(), QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + wrong), 1979);
    EXPECT_FALSE(errorOf(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + wrong).contains(wrong));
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
        int code;  // 0: runs
    };
    const Case cases[] = {
        {"SELECT * FROM VORDA_PEC.NAO_EXISTE", 942},
        {"SELECT NAO_EXISTE FROM DUAL", 904},
        {"SELECT D.NAO_EXISTE FROM DUAL D", 904},
        {"SELECT \"NAO_EXISTE\" FROM DUAL", 904},
        {"SELECT * FROM DUAL WHERE", 933},
        {"SELECT 1 FROM DUAL;", 911},
        {"SELECT ( FROM DUAL", 907},
        {"SELECT 'aberto FROM DUAL", 1756},
        {"FAZ ALGUMA COISA", 900},
        {"", 900},
        {"SELECT 1 / 0 FROM DUAL", 1476},
        {"SELECT VORDA_PEC.PKG_X.NAO_EXISTE(1) FROM DUAL", 904},
        {"SELECT VORDA.PKG_VORDA.GET_EMPRESA(1) FROM DUAL", 909},
        {"BEGIN VORDA.PKG_VORDA.NAO_EXISTE(1); END;", 6550},
        {"BEGIN VORDA.SET_NLS_PARAMETERS;", 6550},
        {"INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)", 0},
        {"INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)", 1},
        {"INSERT INTO VORDA_FIS.EMPRESA (RAZAO_SOCIAL) VALUES ('x')", 1400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeOf(db(), QString::fromUtf8(c.sql)), c.code) << c.sql;
        EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1) << "after " << c.sql;
    }
    // Oracle names the missing identifier as it does.
    EXPECT_TRUE(errorOf("SELECT D.NAO_EXISTE FROM DUAL D").contains("\"D\".\"NAO_EXISTE\": invalid identifier"));
}

// SQLite's extended result codes decide the ORA number: constraint kinds,
// type mismatch, locks, a read-only file.
TEST_F(EngineTest, SqliteResultCodesBecomeOracleNumbers) {
    file().exec(QStringLiteral("CREATE TABLE LIMITES (ID INTEGER PRIMARY KEY, N NUMBER(3) CHECK (N < 10))"));
    auto c = connect();
    EXPECT_EQ(codeOf(*c, "INSERT INTO LIMITES (ID, N) VALUES (1, 50)"), 2290);
    EXPECT_EQ(codeOf(*c, "INSERT INTO LIMITES (ID, N) VALUES ('um', 1)"), 1722);

    struct Case {
        int sqliteCode;
        int oraCode;
    };
    const Case cases[] = {
        {SQLITE_CONSTRAINT_UNIQUE, 1},  {SQLITE_CONSTRAINT_PRIMARYKEY, 1}, {SQLITE_CONSTRAINT_NOTNULL, 1400},
        {SQLITE_CONSTRAINT_CHECK, 2290}, {SQLITE_CONSTRAINT_FOREIGNKEY, 2291}, {SQLITE_MISMATCH, 1722},
        {SQLITE_BUSY, 54},               {SQLITE_BUSY_SNAPSHOT, 54},          {SQLITE_LOCKED, 54},
        {SQLITE_LOCKED_SHAREDCACHE, 54}, {SQLITE_READONLY, 16000},            {SQLITE_READONLY_DBMOVED, 16000},
        {SQLITE_FULL, 1653},             {SQLITE_IOERR_WRITE, 1115},           {SQLITE_CORRUPT, 1578},
        {SQLITE_NOTADB, 1578},           {SQLITE_CANTOPEN, 1157},              {SQLITE_NOMEM, 4030},
        {SQLITE_INTERRUPT, 1013},        {SQLITE_TOOBIG, 1489},                {SQLITE_RANGE, 1006},
        {SQLITE_INTERNAL, 600},
    };
    for (const Case& k : cases)
        EXPECT_EQ(oracleErrorFor(k.sqliteCode, QStringLiteral("english text that says nothing")).oraCode(), k.oraCode)
            << k.sqliteCode;
    // The text of a busy database says "locked": the code decides, not the text.
    EXPECT_EQ(oracleErrorFor(SQLITE_CONSTRAINT_UNIQUE, QStringLiteral("database is locked")).oraCode(), 1);
}

TEST_F(EngineTest, UnboundParameterIsOracleError) {
    try {
        db().run(QStringLiteral("SELECT :nada FROM DUAL"), {});
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.oraCode(), 1008);
    }
}

TEST_F(EngineTest, FailedBlockUndoesItsChanges) {
    EXPECT_EQ(codeOf(db(), "BEGIN\n  INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1);\n"
                                  "  VORDA.NAO_EXISTE;\nEND;"),
              6550);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA.CLAUSULA_IN").toInt(), 0);
}

TEST_F(EngineTest, MissingDatabaseFileIsAClearError) {
    auto c = std::make_unique<Connection>();
    c->setDatabase(QStringLiteral("sqlite:/nonexistent/vorda.db"));
    c->setUserName(kUser);
    c->setPassword(kPassword);
    EXPECT_EQ(openError(*c).oraCode(), 12154);
    EXPECT_FALSE(QFile::exists("/nonexistent/vorda.db"));
}

// A file that is not a database of this system says so, with its path, and
// is left as it was.
TEST_F(EngineTest, AFileThatIsNotADatabaseOfThisSystemIsAClearError) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* says;
    };
    const Case cases[] = {
        {"vazio.db", QByteArray(), "is empty, not a database of this system"},
        {"texto.db", QByteArray("SERVER NAME=sqlite:host.db\n").repeated(200), "is not a database of this system"},
    };
    for (const Case& c : cases) {
        const QString filePath = QFileInfo(path()).dir().filePath(QString::fromLatin1(c.name));
        QFile out(filePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        auto connection = std::make_unique<Connection>();
        connection->setDatabase(QStringLiteral("sqlite:") + filePath);
        connection->setUserName(kUser);
        connection->setPassword(kPassword);
        const DatabaseError error = openError(*connection);
        EXPECT_EQ(error.oraCode(), 12154);
        const QString message = error.message();
        EXPECT_TRUE(message.contains(filePath)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_EQ(QFileInfo(filePath).size(), c.content.size()) << c.name;
    }

    // A SQLite database of another program is not one of ours either.
    const QString other = QFileInfo(path()).dir().filePath(QStringLiteral("outro.db"));
    DatabaseFile::create(other).exec(QStringLiteral("DROP TABLE ENGINE_ACCOUNT"));
    Connection foreign;
    foreign.setDatabase(QStringLiteral("sqlite:") + other);
    foreign.setUserName(kUser);
    foreign.setPassword(kPassword);
    EXPECT_TRUE(openError(foreign).message().contains(QStringLiteral("is not a database of this system")));
}

} // namespace vorda::data::embedded::test
