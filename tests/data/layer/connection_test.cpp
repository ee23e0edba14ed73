// The connection, its statements and its type map, on every backend.
#include "backend_fixture.h"

#include "data/client_data_set.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/statement.h"
#include "data/statement_pulse.h"

#include <chrono>
#include <functional>

using namespace vorda::data;
using vorda::data::test::BackendKind;
using vorda::data::test::BackendTest;

namespace {

// The connection's rules as the session container declares them.
QVector<MapRule> sessionRules() {
    return {
        {DriverType::FmtBcd, 0, 38, 1, 38, FieldType::Double},
        {DriverType::Bcd, 0, 2, 0, 0, FieldType::SByte},
        {DriverType::Bcd, 3, 4, 0, 0, FieldType::Int16},
        {DriverType::Bcd, 5, 8, 0, 0, FieldType::Int32},
        {DriverType::DateTime, -1, -1, -1, -1, FieldType::TimeStamp},
    };
}

class ConnectionTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        createTable(QStringLiteral("TIPOS"), QStringLiteral("CREATE TABLE TIPOS (A NUMBER(3,0), B NUMBER(10,6), "
                                                            "C NUMBER(10,2), D DATE)"));
    }

    static qint64 company(Connection& c) {
        Query q(&c);
        q.addLine(QStringLiteral("SELECT VORDA.PKG_VORDA.GET_EMPRESA EMPRESA FROM DUAL"));
        q.open();
        return q.firstValue(QStringLiteral("EMPRESA")).toLongLong();
    }

    // The ORA number of the error a query gives; 0 when it runs.
    static int errorCodeOf(Connection& c, const QString& sql) {
        try {
            Query q(&c);
            q.addLine(sql);
            q.open();
        } catch (const DatabaseError& error) {
            return error.oraCode();
        }
        return 0;
    }

    static void insertRow(Connection& c, qint32 a) {
        Command insert(&c);
        insert.addLine(QStringLiteral("INSERT INTO TIPOS (A) VALUES (:a)"));
        insert.paramByName(QStringLiteral("A")).setAsInteger(a);
        insert.execute();
    }
};

// The after-connect handler sets the company from the connection's parameter,
// the way the session set-up does.
void setCompanyFromParam(Connection& c, QStringList& log) {
    c.setAfterConnect([&c, &log] {
        log << QStringLiteral("after-connect");
        Command cmd(&c);
        cmd.addLine(QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"));
        cmd.paramByName(QStringLiteral("empresa")).setAsFloat(c.param(QStringLiteral("DEFAULT COMPANY")).toDouble());
        cmd.execute();
    });
}

TEST_P(ConnectionTest, AStatementOnAClosedConnectionConnectsAndRunsTheSetUpFirst) {
    auto c = connection();
    c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
    QStringList log;
    setCompanyFromParam(*c, log);
    EXPECT_FALSE(c->connected());
    EXPECT_EQ(company(*c), 12);
    EXPECT_TRUE(c->connected());
    EXPECT_EQ(log, QStringList{QStringLiteral("after-connect")});
}

TEST_P(ConnectionTest, ChangingAParameterClosesAndTheNextStatementReconnects) {
    auto c = connection();
    c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
    QStringList log;
    setCompanyFromParam(*c, log);
    c->open();
    c->setParam(QStringLiteral("default company"), QStringLiteral("3"));
    EXPECT_FALSE(c->connected());
    EXPECT_EQ(company(*c), 3);
    EXPECT_EQ(log.size(), 2);
}

// The host's repeated DBSyncXE sets the same values again: that still gives a
// new session with the set-up run again.
TEST_P(ConnectionTest, SettingAnUnchangedParameterStillClosesTheSession) {
    auto c = connection();
    c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"));
    QStringList log;
    setCompanyFromParam(*c, log);
    c->open();
    const auto reopenAfter = [&](const std::function<void()>& set) {
        set();
        EXPECT_FALSE(c->connected());
        c->open();
    };
    reopenAfter([&] { c->setDatabase(c->database()); });
    reopenAfter([&] { c->setUserName(c->userName()); });
    reopenAfter([&] { c->setPassword(c->password()); });
    reopenAfter([&] { c->setParam(QStringLiteral("default company"), QStringLiteral("3")); });
    EXPECT_EQ(log.size(), 5);
}

TEST_P(ConnectionTest, FailedAfterConnectLeavesTheConnectionOpen) {
    auto c = connection();
    c->setAfterConnect([] { throw DatabaseError(1979, QStringLiteral("ORA-01979: missing or invalid password for role 'VORDA_USER'")); });
    EXPECT_THROW(c->open(), DatabaseError);
    EXPECT_TRUE(c->connected());
}

TEST_P(ConnectionTest, EachStatementCommitsOnItsOwn) {
    auto writer = connection();
    auto reader = connection();
    insertRow(*writer, 7);
    Query q(reader.get());
    q.addLine(QStringLiteral("SELECT COUNT(*) N FROM TIPOS WHERE A = 7"));
    q.open();
    EXPECT_EQ(q.firstValue(QStringLiteral("N")).toLongLong(), 1);
}

// The data-type map rules of the session, on columns as the driver reports
// them: each declared type reaches a client data set with its mapped type and
// its value intact. Values are bound with their declared types.
TEST_P(ConnectionTest, ColumnsArriveWithTheMappedTypes) {
    struct Case {
        const char* column;
        const char* declared;
        FieldType type;
        QVariant value;
    };
    const QDateTime moment(QDate(2026, 12, 16), QTime(5, 40));
    const Case cases[] = {
        {"N1", "NUMBER(1,0)", FieldType::SByte, qint64(7)},
        {"N2", "NUMBER(2)", FieldType::SByte, qint64(-12)},
        {"N3", "NUMBER(3,0)", FieldType::Int16, qint64(120)},
        {"N4", "NUMBER(4)", FieldType::Int16, qint64(9999)},
        {"N5", "NUMBER(5)", FieldType::Int32, qint64(12345)},
        {"N8", "NUMBER(8,0)", FieldType::Int32, qint64(99999999)},
        {"N9", "NUMBER(9)", FieldType::Bcd, qint64(123456789)},
        {"N18", "NUMBER(18)", FieldType::Bcd, qint64(123456789012345)},
        {"D10_2", "NUMBER(10,2)", FieldType::Bcd, 12.5},
        {"D18_4", "NUMBER(18,4)", FieldType::Bcd, 1234.5678},
        {"D10_6", "NUMBER(10,6)", FieldType::Double, 1.123456},
        {"D20_2", "NUMBER(20,2)", FieldType::Double, 0.25},
        {"N19", "NUMBER(19)", FieldType::FmtBcd, qint64(42)},
        {"DT", "DATE", FieldType::TimeStamp, moment},
        {"TX", "VARCHAR2(30)", FieldType::String, QStringLiteral("Câmara 1")},
    };
    QStringList columns, declarations, placeholders;
    for (const Case& c : cases) {
        columns << QString::fromLatin1(c.column);
        declarations << QString::fromLatin1(c.column) + u' ' + QString::fromLatin1(c.declared);
        placeholders << u':' + QString::fromLatin1(c.column);
    }
    createTable(QStringLiteral("MAPA"), QStringLiteral("CREATE TABLE MAPA (%1)").arg(declarations.join(u',')));

    auto connectionToUse = connection();
    Connection& db = *connectionToUse;
    db.typeMap().setRules(sessionRules());
    Command insert(&db);
    insert.addLine(QStringLiteral("INSERT INTO MAPA (%1) VALUES (%2)").arg(columns.join(u','), placeholders.join(u',')));
    for (const Case& c : cases) {
        Param& p = insert.paramByName(QString::fromLatin1(c.column));
        switch (c.value.typeId()) {
        case QMetaType::LongLong: p.setAsLargeInt(c.value.toLongLong()); break;
        case QMetaType::Double: p.setAsFloat(c.value.toDouble()); break;
        case QMetaType::QDateTime: p.setAsDateTime(c.value.toDateTime()); break;
        default: p.setAsString(c.value.toString()); break;
        }
    }
    insert.execute();

    Query q(&db);
    q.addLine(QStringLiteral("SELECT %1 FROM MAPA").arg(columns.join(u',')));
    DataSetProvider provider;
    provider.setDataSet(&q);
    ClientDataSet cds;
    cds.setProvider(&provider);
    cds.open();
    ASSERT_EQ(cds.recordCount(), 1);
    for (const Case& c : cases) {
        const Field& field = cds.fieldByName(QString::fromLatin1(c.column));
        EXPECT_STREQ(fieldTypeName(field.dataType()), fieldTypeName(c.type)) << c.declared;
        switch (c.value.typeId()) {
        case QMetaType::LongLong: EXPECT_EQ(field.asInteger(), c.value.toLongLong()) << c.declared; break;
        case QMetaType::Double: EXPECT_DOUBLE_EQ(field.asFloat(), c.value.toDouble()) << c.declared; break;
        case QMetaType::QDateTime: EXPECT_EQ(field.asDateTime(), moment) << c.declared; break;
        default: EXPECT_EQ(field.value(), c.value) << c.declared; break;
        }
    }
}

TEST_P(ConnectionTest, NullsArriveAsNullOfEveryType) {
    auto c = connection();
    insertRow(*c, 5);
    Query q(c.get());
    q.addLine(QStringLiteral("SELECT A, B, C, D FROM TIPOS WHERE A = 5"));
    q.open();
    ASSERT_EQ(q.result().rows.size(), 1);
    EXPECT_FALSE(q.result().rows[0][0].isNull());
    for (int column = 1; column < 4; ++column) EXPECT_TRUE(q.result().rows[0][column].isNull()) << column;
}

TEST_P(ConnectionTest, ReopeningAClientDataSetRerunsTheQueryWithTheParametersOfThatMoment) {
    auto c = connection();
    insertRow(*c, 120);
    Query q(c.get());
    q.addLine(QStringLiteral("SELECT A FROM TIPOS WHERE A = :A"));
    DataSetProvider provider;
    provider.setDataSet(&q);
    ClientDataSet cds;
    cds.setProvider(&provider);
    q.paramByName(QStringLiteral("a")).setAsInteger(120);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 1);
    q.paramByName(QStringLiteral("a")).setAsInteger(5);
    cds.open();  // already open: keeps its rows
    EXPECT_EQ(cds.recordCount(), 1);
    cds.close();
    cds.open();
    EXPECT_EQ(cds.recordCount(), 0);
}

// The database's own errors reach the caller with their ORA number.
TEST_P(ConnectionTest, DatabaseErrorsCarryTheirOracleNumber) {
    auto c = connection();
    const auto codeOf = [&](const QString& sql) {
        try {
            Query q(c.get());
            q.addLine(sql);
            q.open();
        } catch (const DatabaseError& error) {
            return error.oraCode();
        }
        return 0;
    };
    EXPECT_EQ(codeOf(QStringLiteral("SELECT * FROM NAO_EXISTE")), 942);
    EXPECT_EQ(codeOf(QStringLiteral("SELECT NAO_EXISTE FROM DUAL")), 904);
    EXPECT_EQ(codeOf(QStringLiteral("SELECT 1 / 0 FROM DUAL")), 1476);

    auto wrong = connection();
    wrong->setPassword(QStringLiteral("errada"));
    try {
        wrong->open();
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.oraCode(), 1017);
    }
}

// A window's pulse runs while a statement's rows come (see StatementPulse):
// the rows stay the same, the statement's session refuses other work
// meanwhile while another session serves, and what the pulse throws stops
// the statement and reaches its caller.
TEST_P(ConnectionTest, AStatementPulseRunsWhileRowsComeAndItsSessionWaitsMeanwhile) {
    using namespace std::chrono_literals;
    struct Stop {};
    auto c = connection();
    auto other = connection();
    other->open();
    for (qint32 a = 1; a <= 20; ++a) insertRow(*c, a);
    const auto pairs = [](Connection& on) {
        Query q(&on);
        q.addLine(QStringLiteral("SELECT X.A, Y.A FROM TIPOS X, TIPOS Y ORDER BY 1, 2"));
        q.open();
        return q.result().rows;
    };
    const QVector<QVector<QVariant>> alone = pairs(*c);
    ASSERT_EQ(alone.size(), 400);

    int pulses = 0;
    int pulsesAfterOther = 0;
    QList<int> refused;
    qsizetype fromOther = 0;
    {
        const StatementPulse pulse(
            [&] {
                if (++pulses > 1) return;
                refused << errorCodeOf(*c, QStringLiteral("SELECT 1 FROM DUAL"));
                try {
                    c->close();
                    refused << 0;
                } catch (const DatabaseError& error) {
                    refused << error.oraCode();
                }
                fromOther = pairs(*other).size();  // no pulse runs inside this one
                pulsesAfterOther = pulses;
            },
            0ms);
        EXPECT_EQ(pairs(*c), alone);
    }
    EXPECT_GE(pulses, 2);
    EXPECT_EQ(refused, QList<int>({3127, 3127}));
    EXPECT_EQ(fromOther, 400);
    EXPECT_EQ(pulsesAfterOther, 1);
    EXPECT_TRUE(c->connected());

    {
        const StatementPulse pulse([] { throw Stop(); }, 0ms);
        EXPECT_THROW(pairs(*c), Stop);
    }
    EXPECT_EQ(pairs(*c), alone);
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest,
                         testing::Values(BackendKind::Embedded, BackendKind::OracleDouble, BackendKind::LiveOracle),
                         vorda::data::test::backendName);

} // namespace
