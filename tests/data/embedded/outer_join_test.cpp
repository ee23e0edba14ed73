#include "engine_fixture.h"

namespace vorda::data::embedded::test {

namespace {

// Three chambers: 10 with two history rows (one matured), 11 with one row of
// another date, 12 with none; chamber 10 has a storage address.
class OuterJoinTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file().exec(
            "INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA) VALUES (10, 101, 1), (11, 102, 2), (12, 103, 3);"
            "INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, DATA_ABATE, MATURACAO) VALUES"
            " (1, 10, '2025-01-17 00:00:00', 1), (2, 10, '2025-01-17 00:00:00', 0), (3, 11, '2025-01-16 00:00:00', 1);"
            "INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA) VALUES (5, 1);"
            "INSERT INTO ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, ID_CAMARA) VALUES (100, 5, 10);");
    }

    // The rows as "a:b" texts, nulls as "-".
    QStringList rows(const QString& sql, const QVector<std::pair<QString, QVariant>>& params = {}) {
        QStringList out;
        for (const auto& row : run(sql, params).rows) {
            QStringList cells;
            for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << cells.join(':');
        }
        return out;
    }
};

} // namespace

TEST_F(OuterJoinTest, OptionalTableOnEitherSideOfTheConditionAndOfTheFromList) {
    const QStringList expected = {"10:1", "10:2", "11:3", "12:-"};
    EXPECT_EQ(rows("SELECT C.ID_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA\n"
                   "  FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                   " WHERE C.ID_CAMARA = H.ID_CAMARA(+)\n"
                   " ORDER BY 1, 2"),
              expected);
    EXPECT_EQ(rows("SELECT C.ID_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA\n"
                   "  FROM VORDA_PEC.HISTORICO_ABERTURA_CAMARA H, VORDA_MAT.CAMARA C\n"
                   " WHERE H.ID_CAMARA(+) = C.ID_CAMARA\n"
                   " ORDER BY 1, 2"),
              expected);
}

TEST_F(OuterJoinTest, InlineViewAsTheOptionalSide) {
    EXPECT_EQ(rows("SELECT C.ID_CAMARA, H.MATURACAO\n"
                   "  FROM VORDA_MAT.CAMARA C\n"
                   "       ,(SELECT HH.MATURACAO, HH.ID_CAMARA\n"
                   "           FROM VORDA_PEC.HISTORICO_ABERTURA_CAMARA HH\n"
                   "          WHERE HH.DATA_ABATE = :DATA_ABATE) H\n"
                   " WHERE C.ID_CAMARA = H.ID_CAMARA(+)\n"
                   " ORDER BY C.ID_CAMARA, H.MATURACAO",
                   {{"DATA_ABATE", QDate(2025, 1, 17)}}),
              (QStringList{"10:0", "10:1", "11:-", "12:-"}));
}

TEST_F(OuterJoinTest, MarkedConstantsJoinWhileUnmarkedConditionsFilter) {
    // A marked condition on the optional table restricts the join only.
    EXPECT_EQ(rows("SELECT C.ID_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA\n"
                   "  FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                   " WHERE C.ID_CAMARA = H.ID_CAMARA(+) AND H.MATURACAO(+) = 1\n"
                   " ORDER BY 1"),
              (QStringList{"10:1", "11:3", "12:-"}));
    // An unmarked condition on it filters the joined rows: chambers without history.
    EXPECT_EQ(rows("SELECT C.ID_CAMARA FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                   " WHERE C.ID_CAMARA = H.ID_CAMARA(+) AND H.ID_CAMARA IS NULL"),
              (QStringList{"12"}));
}

TEST_F(OuterJoinTest, ChainedOptionalTablesJoinInDependencyOrder) {
    EXPECT_EQ(rows("SELECT C.ID_CAMARA, A.CODIGO_EMPRESA\n"
                   "  FROM VORDA_MAT.ALMOXARIFADO A, VORDA_MAT.ENDERECO_ALMOXARIFADO E, VORDA_MAT.CAMARA C\n"
                   " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO(+)\n"
                   "   AND C.ID_CAMARA = E.ID_CAMARA(+)\n"
                   " ORDER BY 1"),
              (QStringList{"10:1", "11:-", "12:-"}));
}

TEST_F(OuterJoinTest, EveryBranchAndSubqueryIsRewritten) {
    EXPECT_EQ(rows("SELECT COUNT(*) FROM (\n"
                   "  SELECT C.ID_CAMARA FROM VORDA_MAT.CAMARA C, VORDA_MAT.ENDERECO_ALMOXARIFADO E\n"
                   "   WHERE C.ID_CAMARA = E.ID_CAMARA(+)\n"
                   "  union all\n"
                   "  SELECT C.ID_CAMARA FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                   "   WHERE H.ID_CAMARA(+) = C.ID_CAMARA AND C.ID_CAMARA > 10)"),
              (QStringList{"5"}));
}

TEST_F(OuterJoinTest, FormsOracleRejectsGiveItsErrors) {
    EXPECT_TRUE(errorOf("SELECT 1 FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                        " WHERE C.ID_CAMARA = H.ID_CAMARA(+) OR C.ID_CAMARA = 1")
                    .startsWith("ORA-01719"));
    EXPECT_TRUE(errorOf("SELECT 1 FROM VORDA_MAT.CAMARA C, VORDA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                        " WHERE C.ID_CAMARA(+) = H.ID_CAMARA(+)")
                    .startsWith("ORA-01468"));
    EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1);
}

// Several optional tables missing from FROM: the first one the conditions
// name is the one reported, on every run.
TEST_F(OuterJoinTest, AMissingOptionalTableIsNamedInTheOrderOfTheConditions) {
    QString sql = QStringLiteral("SELECT 1 FROM VORDA_MAT.CAMARA C WHERE C.ID_CAMARA > 0");
    for (int i = 1; i <= 8; ++i) sql += QStringLiteral(" AND C.ID_CAMARA = T%1.ID_CAMARA(+)").arg(i);
    EXPECT_EQ(codeOf(sql), 904);
    const QString error = errorOf(sql);
    EXPECT_TRUE(error.contains(QStringLiteral("\"T1\""))) << error.toStdString();
}

} // namespace vorda::data::embedded::test
