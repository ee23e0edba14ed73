#include "engine_fixture.h"

namespace vorda::data::embedded::test {

TEST_F(EngineTest, ConnectionsKeepTheirOwnInListAndCompany) {
    auto other = connect();
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
    run(*other, "BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
    run("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 101 )");
    run(*other, "INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 202 )");

    EXPECT_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toInt(), 1);
    EXPECT_EQ(run(*other, "SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").rows[0][0].toInt(), 2);
    EXPECT_EQ(value("SELECT WM_CONCAT(NUMERO) FROM VORDA.CLAUSULA_IN").toString(), "101");
    EXPECT_EQ(run(*other, "SELECT WM_CONCAT(NUMERO) FROM VORDA.CLAUSULA_IN").rows[0][0].toString(), "202");

    // A new session starts with company 0 and an empty IN-list.
    db().close();
    EXPECT_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA.CLAUSULA_IN").toInt(), 0);
}

TEST_F(EngineTest, ColumnsAreDescribedFromTheirDeclaredOracleTypes) {
    file().exec("CREATE TABLE TIPOS (A NUMBER(3,0), B NUMBER(10,6), C NUMBER(10,2), D DATE, E VARCHAR2(60),"
                " F NUMBER, G BLOB, H NUMBER(20));"
                "INSERT INTO TIPOS VALUES (7, 1.123456, 10.5, '2025-01-17 08:30:00', 'texto', 3, x'0102', 5)");
    const ResultSet r = run("SELECT T.*, NVL(T.D, SYSDATE) QUANDO, COUNT(1) OVER () N, T.C * 2 DOBRO, 'x' || T.A TEXTO\n"
                            "  FROM VORDA_PEC.TIPOS T");
    struct Expected {
        const char* name;
        DriverType type;
        int precision, scale;
    };
    const Expected expected[] = {
        {"A", DriverType::Bcd, 3, 0},         {"B", DriverType::FmtBcd, 10, 6},  {"C", DriverType::Bcd, 10, 2},
        {"D", DriverType::DateTime, 0, 0},    {"E", DriverType::String, 60, 0},  {"F", DriverType::FmtBcd, 38, 0},
        {"G", DriverType::Blob, 0, 0},        {"H", DriverType::FmtBcd, 20, 0},  {"QUANDO", DriverType::DateTime, 0, 0},
        {"N", DriverType::Integer, 0, 0},     {"DOBRO", DriverType::Integer, 0, 0}, {"TEXTO", DriverType::String, 0, 0},
    };
    ASSERT_EQ(r.columns.size(), int(std::size(expected)));
    for (int i = 0; i < r.columns.size(); ++i) {
        EXPECT_EQ(r.columns[i].name, expected[i].name);
        EXPECT_EQ(r.columns[i].driverType, expected[i].type) << expected[i].name;
        EXPECT_EQ(r.columns[i].precision, expected[i].precision) << expected[i].name;
        EXPECT_EQ(r.columns[i].scale, expected[i].scale) << expected[i].name;
    }
    const QVector<QVariant>& row = r.rows.at(0);
    EXPECT_EQ(row[0].toLongLong(), 7);
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 1.123456);
    EXPECT_EQ(row[3].toDateTime(), QDateTime(QDate(2025, 1, 17), QTime(8, 30)));
    EXPECT_EQ(row[6].toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(row[8].toDateTime(), row[3].toDateTime());
    EXPECT_EQ(row[10].toInt(), 21);
    EXPECT_EQ(row[11].toString(), "x7");
}

TEST_F(EngineTest, DatesBindAsStoredTextAndDateParametersAtMidnight) {
    file().exec("INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, DATA_ABATE,"
                " DATA_FECHAMENTO_CAMARA) VALUES (1, 10, '2025-01-17 00:00:00', '2025-01-18 06:15:00')");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA_PEC.HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = :d",
                    {{"d", QDate(2025, 1, 17)}}).toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA_PEC.HISTORICO_ABERTURA_CAMARA WHERE DATA_FECHAMENTO_CAMARA = :d",
                    {{"d", QDateTime(QDate(2025, 1, 18), QTime(6, 15))}}).toInt(), 1);
}

namespace {

// One line with two orders' worth of lots: lot 500 goes to a classified
// destination, lot 501 to one without classification; line 2 is another line.
class HostRoutinesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file().exec(
            "INSERT INTO PERMISSAO_USUARIO_EMPRESA VALUES ('OPERADOR', 1);"
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, CLASSIFICACAO_RASTREABILIDADE) VALUES"
            " (1, 'UE', 'A'), (2, 'CH', 'B'), (3, 'MI', NULL);"
            "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO) VALUES"
            " (1000, 1, 1), (2000, 1, 2);"
            "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, ID_DESTINO_ABATE) VALUES"
            " (500, 1000, 1), (501, 1000, 3), (600, 2000, 1);"
            "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) VALUES"
            " (1, 500, 1, '2025-01-17 00:00:00'), (2, 500, 1, '2025-01-17 00:00:00'),"
            " (3, 501, 1, '2025-01-17 00:00:00'), (4, 500, 1, '2025-01-16 00:00:00'),"
            " (5, 600, 1, '2025-01-17 00:00:00');"
            "INSERT INTO REGISTRO_ABATE_DESTINO VALUES (1, 2), (1, 1), (1, 3), (2, 1);");
    }
};

} // namespace

TEST_F(HostRoutinesTest, PermissionFollowsTheSessionUser) {
    EXPECT_EQ(value("SELECT VORDA.PERMISSAO_EMPRESA(1) FROM DUAL").toInt(), 1);
    EXPECT_EQ(value("SELECT VORDA.PERMISSAO_EMPRESA( 2) FROM DUAL").toInt(), 0);
    file().addAccount(QStringLiteral("outro"), kPassword);
    auto other = connect(QStringLiteral("outro"));
    EXPECT_EQ(run(*other, "SELECT VORDA.PERMISSAO_EMPRESA(1) FROM DUAL").rows[0][0].toInt(), 0);
}

TEST_F(HostRoutinesTest, TracedTotalCountsTheLineAndDateWithClassifiedDestinations) {
    const char* sql = "SELECT VORDA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE)"
                      " TOTAL_ABATIDO FROM DUAL";
    EXPECT_EQ(value(sql, {{"ID_LINHA_PRODUCAO", 1.0}, {"DATA_ABATE", QDate(2025, 1, 17)}}).toInt(), 2);
    EXPECT_EQ(value(sql, {{"ID_LINHA_PRODUCAO", 1.0}, {"DATA_ABATE", QDate(2025, 1, 16)}}).toInt(), 1);
    EXPECT_EQ(value(sql, {{"ID_LINHA_PRODUCAO", 3.0}, {"DATA_ABATE", QDate(2025, 1, 17)}}).toInt(), 0);
}

TEST_F(HostRoutinesTest, DestinationsJoinInCodeOrderOrAreNull) {
    const char* sql = "SELECT VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE) STATUS\n"
                      "  FROM VORDA_PEC.REGISTRO_ABATE R ORDER BY R.ID_REGISTRO_ABATE";
    const ResultSet r = run(sql);
    ASSERT_EQ(r.rows.size(), 5);
    EXPECT_EQ(r.rows[0][0].toString(), "CH/MI/UE");
    EXPECT_EQ(r.rows[1][0].toString(), "UE");
    EXPECT_TRUE(r.rows[2][0].isNull());
}

} // namespace vorda::data::embedded::test
