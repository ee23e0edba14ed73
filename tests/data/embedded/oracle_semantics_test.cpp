#include "engine_fixture.h"

#include <QDateTime>

namespace vorda::data::embedded::test {

namespace {

struct Case {
    const char* sql;
    QVariant expected;  // invalid: null
};

class OracleSemanticsTest : public EngineTest {
protected:
    void expectAll(const std::vector<Case>& cases, const QVector<std::pair<QString, QVariant>>& params = {}) {
        for (const Case& c : cases) {
            const QVariant actual = value(QString::fromUtf8(c.sql), params);
            if (!c.expected.isValid()) EXPECT_TRUE(actual.isNull()) << c.sql << " gave " << actual.toString().toStdString();
            else EXPECT_EQ(actual.toString(), c.expected.toString()) << c.sql;
        }
    }
};

} // namespace

TEST_F(OracleSemanticsTest, ConcatenationTreatsNullAsEmptyAndHasAdditivePrecedence) {
    expectAll({
        {"SELECT 'a' || NULL || 'b' FROM DUAL", "ab"},
        {"SELECT NULL || NULL FROM DUAL", {}},
        {"SELECT '' || '' FROM DUAL", {}},
        {"SELECT 1 + 2 || 3 FROM DUAL", "33"},
        {"SELECT 2 || 3 * 2 FROM DUAL", "26"},
        {"SELECT 'n' || (1 + 1) FROM DUAL", "n2"},
        {"SELECT '(' || CASE WHEN 1 = 1 THEN 'a' END || ')' FROM DUAL", "(a)"},
        {"SELECT UPPER('a') || LOWER('B') FROM DUAL", "Ab"},
        {"SELECT 'x'||:v||'y' FROM DUAL", "xy"},
    }, {{"v", QString()}});
}

TEST_F(OracleSemanticsTest, EmptyStringIsNull) {
    expectAll({
        {"SELECT CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL", 1},
        {"SELECT CASE WHEN :v IS NULL THEN 1 ELSE 0 END FROM DUAL", 1},
        {"SELECT CASE WHEN TRIM('   ') IS NULL THEN 1 ELSE 0 END FROM DUAL", 1},
        {"SELECT CASE WHEN SUBSTR('abc', 2, 0) IS NULL THEN 1 ELSE 0 END FROM DUAL", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE '' = ''", 0},
    }, {{"v", QString("")}});
}

TEST_F(OracleSemanticsTest, NumbersBecomeTextAsOracleWritesThem) {
    expectAll({
        {"SELECT 'v=' || 6 FROM DUAL", "v=6"},
        {"SELECT 'v=' || 0.5 FROM DUAL", "v=.5"},
        {"SELECT 'v=' || -1.25 FROM DUAL", "v=-1.25"},
        {"SELECT TO_CHAR(6.0) FROM DUAL", "6"},
        {"SELECT TO_CHAR(-0.5) FROM DUAL", "-.5"},
        {"SELECT TO_CHAR(7 / 2) FROM DUAL", "3.5"},
        {"SELECT 'id ' || :n FROM DUAL", "id 12"},
    }, {{"n", 12.0}});
}

TEST_F(OracleSemanticsTest, DecodeMatchesNullWithNull) {
    expectAll({
        {"SELECT DECODE(NULL, NULL, 'null matched', 'no') FROM DUAL", "null matched"},
        {"SELECT DECODE(2, 1, 'one', 2, 'two', 'other') FROM DUAL", "two"},
        {"SELECT DECODE(3, 1, 'one', 'other') FROM DUAL", "other"},
        {"SELECT DECODE(3, 1, 'one') FROM DUAL", {}},
        {"SELECT DECODE('', NULL, 'empty is null', 'no') FROM DUAL", "empty is null"},
    });
}

TEST_F(OracleSemanticsTest, LikeIsCaseSensitiveAndCaseFunctionsKnowAccents) {
    expectAll({
        {"SELECT COUNT(*) FROM DUAL WHERE 'Abc' LIKE 'a%'", 0},
        {"SELECT COUNT(*) FROM DUAL WHERE 'Abc' LIKE 'A%'", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE 'ação' LIKE '%ÇÃ%'", 0},
        {"SELECT UPPER('maturação') FROM DUAL", "MATURAÇÃO"},
        {"SELECT LOWER('ÉÇÃ') FROM DUAL", "éçã"},
        {"SELECT UPPER(12.5) FROM DUAL", "12.5"},
    });
}

TEST_F(OracleSemanticsTest, NvlSubstrTrim) {
    expectAll({
        {"SELECT NVL(NULL, 'x') FROM DUAL", "x"},
        {"SELECT NVL('a', 'x') FROM DUAL", "a"},
        {"SELECT NVL('', 5) FROM DUAL", 5},
        {"SELECT SUBSTR('abcdef', 2, 3) FROM DUAL", "bcd"},
        {"SELECT SUBSTR('abcdef', 0, 2) FROM DUAL", "ab"},
        {"SELECT SUBSTR('abcdef', -2) FROM DUAL", "ef"},
        {"SELECT SUBSTR('abcdef', -3, 2) FROM DUAL", "de"},
        {"SELECT SUBSTR('abcdef', 10) FROM DUAL", {}},
        {"SELECT SUBSTR('abcdef', -10) FROM DUAL", {}},
        {"SELECT SUBSTR('maturação', 7, 2) FROM DUAL", "çã"},
        {"SELECT SUBSTR(12345, 2, 2) FROM DUAL", "23"},
        {"SELECT TRIM('  a b  ') FROM DUAL", "a b"},
    });
}

TEST_F(OracleSemanticsTest, ToCharFormatsDatesWithAMask) {
    const QDateTime when(QDate(2025, 1, 7), QTime(8, 5, 9));
    expectAll({
        {"SELECT TO_CHAR(:d, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL", "07/01/2025 08:05:09"},
        {"SELECT TO_CHAR(:d, 'YYYYMMDD') FROM DUAL", "20250107"},
        {"SELECT TO_CHAR(:d, 'fmDD/MM/YY') FROM DUAL", "7/1/25"},
        {"SELECT TO_CHAR(:d, 'HH:MI AM') FROM DUAL", "08:05 AM"},
        {"SELECT TO_CHAR(:d, 'DD \"de\" Mon') FROM DUAL", "07 de Jan"},
    }, {{"d", when}});
    EXPECT_TRUE(errorOf("SELECT TO_CHAR(:d, 'XYZ') FROM DUAL", {{"d", when}}).startsWith("ORA-01821"));
}

TEST_F(OracleSemanticsTest, WmConcatJoinsWithCommas) {
    EXPECT_TRUE(value("SELECT WM_CONCAT(NUMERO) FROM VORDA.CLAUSULA_IN WHERE CHAVE = 1").isNull());
    for (double v : {101.0, 102.0, 0.5}) run("INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :v)", {{"v", v}});
    run("INSERT INTO VORDA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (3, 'UE')");
    EXPECT_EQ(value("SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1").toString(),
              "101,102,.5");
    EXPECT_EQ(value("SELECT WM_CONCAT(CARACTER) FROM VORDA.CLAUSULA_IN").toString(), "UE");
}

TEST_F(OracleSemanticsTest, SysdateFollowsTheFileOffsetAndUserIsInCapitals) {
    file().setSysdateOffsetSeconds(5 * 3600);
    const ResultSet r = run("SELECT SYSDATE \"Data\", SYSDATE, USER FROM DUAL");
    ASSERT_EQ(r.columns.size(), 3);
    EXPECT_EQ(r.columns[0].name, "Data");
    EXPECT_EQ(r.columns[1].name, "SYSDATE");
    EXPECT_EQ(r.columns[2].name, "USER");
    EXPECT_EQ(r.columns[0].driverType, DriverType::DateTime);
    const qint64 shift = QDateTime::currentDateTime().secsTo(r.rows[0][0].toDateTime());
    EXPECT_NEAR(double(shift), 5 * 3600.0, 60.0);
    EXPECT_EQ(r.rows[0][2].toString(), "OPERADOR");
    EXPECT_EQ(value("SELECT TRIM(USER) USUARIO FROM DUAL").toString(), "OPERADOR");
}

TEST_F(OracleSemanticsTest, NullsSortLastGoingUpAndFirstGoingDown) {
    for (const char* insert : {"INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)",
                               "INSERT INTO VORDA.CLAUSULA_IN (CHAVE) VALUES (1)",
                               "INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)"})
        run(insert);
    auto column = [&](const char* sql) {
        QStringList values;
        for (const auto& row : run(sql).rows) values << (row[0].isNull() ? "null" : row[0].toString());
        return values.join(',');
    };
    EXPECT_EQ(column("SELECT NUMERO FROM VORDA.CLAUSULA_IN ORDER BY NUMERO"), "1,2,null");
    EXPECT_EQ(column("SELECT NUMERO FROM VORDA.CLAUSULA_IN ORDER BY NUMERO DESC"), "null,2,1");
    EXPECT_EQ(column("SELECT NUMERO FROM VORDA.CLAUSULA_IN ORDER BY NUMERO NULLS FIRST"), "null,1,2");
}

TEST_F(OracleSemanticsTest, CountOverPartition) {
    for (const char* insert : {"INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)",
                               "INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 11)",
                               "INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 12)"})
        run(insert);
    const ResultSet r = run("SELECT NUMERO, count(1) over(partition by chave) total, count(1) over() todos\n"
                            "  FROM VORDA.CLAUSULA_IN ORDER BY NUMERO");
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0][1].toInt(), 2);
    EXPECT_EQ(r.rows[2][1].toInt(), 1);
    EXPECT_EQ(r.rows[2][2].toInt(), 3);
    EXPECT_EQ(r.columns[1].name, "TOTAL");
    EXPECT_EQ(r.columns[1].driverType, DriverType::Integer);
}

TEST_F(OracleSemanticsTest, DeleteWithoutFromAndInListProtocol) {
    run("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 1}, {"DADOS", 101}});
    run("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 3}, {"DADOS", "UE"}});
    run("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", 2}, {"DADOS", QDateTime(QDate(2025, 1, 17), QTime(10, 30))}});
    const ResultSet r = run("SELECT CHAVE, NUMERO, DATA, CARACTER FROM VORDA.CLAUSULA_IN ORDER BY CHAVE");
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0][1].toInt(), 101);
    EXPECT_TRUE(r.rows[0][2].isNull() && r.rows[0][3].isNull());
    EXPECT_EQ(r.rows[1][2].toDateTime(), QDateTime(QDate(2025, 1, 17), QTime(10, 30)));
    EXPECT_EQ(r.rows[2][3].toString(), "UE");

    run("DELETE VORDA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 1}});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA.CLAUSULA_IN").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA.CLAUSULA_IN WHERE CHAVE = 3").toInt(), 1);
}

TEST_F(OracleSemanticsTest, RoutinesAreCalledWithOrWithoutParentheses) {
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0}});
    EXPECT_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toInt(), 12);
    EXPECT_EQ(value("SELECT vorda.pkg_vorda.Get_Empresa() FROM DUAL").toInt(), 12);
    EXPECT_EQ(value("SELECT DECODE(12, VORDA.PKG_VORDA.Get_Empresa, 1, 2) campo_ordem FROM DUAL").toInt(), 1);
}

TEST_F(OracleSemanticsTest, PlsqlBlockRunsEveryCallInOrder) {
    run("BEGIN\n  VORDA.PKG_VORDA.SET_EMPRESA(:a);\n  VORDA.SET_NLS_PARAMETERS;\n  VORDA.PKG_VORDA.SET_EMPRESA(:b);\nEND;",
        {{"a", 1.0}, {"b", 7.0}});
    EXPECT_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toInt(), 7);
    // The national settings are applied: month names in Portuguese.
    EXPECT_EQ(value("SELECT TO_CHAR(:d, 'MON') FROM DUAL", {{"d", QDate(2025, 2, 1)}}).toString(), "FEV");
}

TEST_F(OracleSemanticsTest, SearchDialogStatementsFilterQuotedAliases) {
    file().exec("INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, ATIVO, TIPO_CAMARA) VALUES "
                "(1, 101, 'Câmara Um', 1, 'C'), (2, 102, 'Câmara Dois', 1, 'C')");
    const QString base = QStringLiteral(
        "SELECT * FROM (\nSELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" FROM VORDA_MAT.CAMARA C\n)\n"
        "/* Clausula WHERE */\n%1\n/* Clausula ORDER BY */\nORDER BY \"Código\"");
    ResultSet r = run(base.arg("WHERE Upper(\"Descrição\") LIKE '%ÂMARA D%' "));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.columns[1].name, "Código");
    EXPECT_EQ(r.rows[0][1].toInt(), 102);
    EXPECT_EQ(run(base.arg("WHERE \"Código\" = '101' ")).rows.size(), 1);
    EXPECT_EQ(run(base.arg("WHERE \"Código\" = '' ")).rows.size(), 0);
    EXPECT_EQ(run(base.arg("WHERE \"Descrição\" LIKE '%%' ")).rows.size(), 2);
}

} // namespace vorda::data::embedded::test
