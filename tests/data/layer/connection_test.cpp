#include "data/client_data_set.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/embedded/database_file.h"
#include "data/statement.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorda::data;

namespace {

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("host.db"));
        auto file = embedded::DatabaseFile::create(path_);
        file.addAccount(QStringLiteral("OPERADOR"), QStringLiteral("senha-de-teste"));
        file.exec(QStringLiteral("CREATE TABLE TIPOS (A NUMBER(3,0), B NUMBER(10,6), C NUMBER(10,2), D DATE)"));
        file.exec(QStringLiteral("INSERT INTO TIPOS VALUES (120, 1.123456, 12.5, '2026-12-16 05:40:00')"));
    }

    void configure(Connection& c) const {
        c.setDatabase(QStringLiteral("sqlite:") + path_);
        c.setUserName(QStringLiteral("operador"));
        c.setPassword(QStringLiteral("senha-de-teste"));
    }

    static qint64 company(Connection& c) {
        Query q(&c);
        q.addLine(QStringLiteral("SELECT VORDA.PKG_VORDA.GET_EMPRESA EMPRESA FROM DUAL"));
        q.open();
        return q.firstValue(QStringLiteral("EMPRESA")).toLongLong();
    }

    QTemporaryDir dir_;
    QString path_;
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

TEST_F(ConnectionTest, AStatementOnAClosedConnectionConnectsAndRunsTheSetUpFirst) {
    Connection c;
    configure(c);
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
    QStringList log;
    setCompanyFromParam(c, log);
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(company(c), 12);
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(log, QStringList{QStringLiteral("after-connect")});
}

TEST_F(ConnectionTest, ChangingAParameterClosesAndTheNextStatementReconnects) {
    Connection c;
    configure(c);
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
    QStringList log;
    setCompanyFromParam(c, log);
    c.open();
    c.setParam(QStringLiteral("default company"), QStringLiteral("3"));
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(company(c), 3);
    EXPECT_EQ(log.size(), 2);
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"));  // same value: stays open
    EXPECT_TRUE(c.connected());
}

TEST_F(ConnectionTest, FailedAfterConnectLeavesTheConnectionOpen) {
    Connection c;
    configure(c);
    c.setAfterConnect([] { throw DatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role 'VORDA_USER'")); });
    EXPECT_THROW(c.open(), DatabaseError);
    EXPECT_TRUE(c.connected());
}

TEST_F(ConnectionTest, EachStatementCommitsOnItsOwn) {
    Connection writer, reader;
    configure(writer);
    configure(reader);
    Command insert(&writer);
    insert.addLine(QStringLiteral("INSERT INTO TIPOS (A) VALUES (:a)"));
    insert.paramByName(QStringLiteral("A")).setAsInteger(7);
    insert.execute();
    Query q(&reader);
    q.addLine(QStringLiteral("SELECT COUNT(*) N FROM TIPOS"));
    q.open();
    EXPECT_EQ(q.firstValue(QStringLiteral("N")).toLongLong(), 2);
}

TEST_F(ConnectionTest, ColumnsArriveWithTheMappedTypes) {
    Connection c;
    configure(c);
    c.typeMap().setRules({
        {DriverType::FmtBcd, 0, 38, 1, 38, FieldType::Double},
        {DriverType::Bcd, 0, 2, 0, 0, FieldType::SByte},
        {DriverType::Bcd, 3, 4, 0, 0, FieldType::Int16},
        {DriverType::Bcd, 5, 8, 0, 0, FieldType::Int32},
        {DriverType::DateTime, -1, -1, -1, -1, FieldType::TimeStamp},
    });
    Query q(&c);
    q.addLine(QStringLiteral("SELECT A, B, C, D FROM TIPOS"));
    DataSetProvider provider;
    provider.setDataSet(&q);
    ClientDataSet cds;
    cds.setProvider(&provider);
    cds.open();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("A")).dataType(), FieldType::Int16);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("B")).dataType(), FieldType::Double);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("C")).dataType(), FieldType::Bcd);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("D")).dataType(), FieldType::TimeStamp);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("A")).asInteger(), 120);
    EXPECT_DOUBLE_EQ(cds.fieldByName(QStringLiteral("B")).asFloat(), 1.123456);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("D")).asDateTime(), QDateTime(QDate(2026, 12, 16), QTime(5, 40)));
}

TEST_F(ConnectionTest, ReopeningAClientDataSetRerunsTheQueryWithTheParametersOfThatMoment) {
    Connection c;
    configure(c);
    Query q(&c);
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

} // namespace
