// Every statement text of the report and its parameter window, run verbatim
// on the embedded engine against the fixture, with the exact rows expected.

#include "data/statement.h"
#include "reports/camara/report_statements.h"
#include "statement_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace vorda::test {
namespace {

using data::ParamType;

struct Bind {
    QString name;
    ParamType type;
    QVariant value;
};

Bind number(const char* name, double value) { return {QString::fromLatin1(name), ParamType::Float, value}; }
Bind integer(const char* name, int value) { return {QString::fromLatin1(name), ParamType::Integer, value}; }
Bind date(const char* name, const QDate& value) { return {QString::fromLatin1(name), ParamType::Date, value}; }

const QDate kDay = StatementFixture::kDay;
const QDate kDayBefore = kDay.addDays(-1);

struct StatementCase {
    const char* name;
    std::function<QStringList()> lines;
    QVector<Bind> binds;
    QStringList columns;
    QStringList rows;
    double company = 1;
    QVector<int> chambers = {};     // IN-list key 1
    QStringList destinations = {};  // IN-list key 3
    // Set when the statement orders by these columns only: rows that tie on
    // them may come in any order.
    QStringList orderedBy = {};
};

void PrintTo(const StatementCase& c, std::ostream* out) { *out << c.name; }

QVector<Bind> relatorioBinds(double line, const QDate& day, int filter) {
    return {number("ID_LINHA_PRODUCAO", line), date("DATA_ABATE", day), integer("filtrarProcedencia", filter)};
}

QVector<Bind> chamberBinds(double chamber, double line, const QDate& day, int filter) {
    return {number("ID_CAMARA", chamber), number("ID_LINHA_PRODUCAO", line), date("DATA_ABATE", day),
            integer("filtrarProcedencia", filter)};
}

QVector<Bind> resumoBinds(double line, const QDate& day, int filter) {
    return {number("id_linha_producao", line), date("data_abate", day), integer("FILTRARPROCEDENCIA", filter)};
}

const QStringList kRelatorioColumns = {
    "SIF", "DESCRICAO_LINHA", "DATA_ABATE", "ID_LINHA_PRODUCAO", "DATA_FECHAMENTO_CAMARA", "DATA", "ID_CAMARA",
    "NUMERO_CAMARA", "CAMARA", "DESC_MATURACAO", "USUARIO", "TOTAL_CAMARA", "ID_HISTORICO_ABERTURA_CAMARA",
    "DESCRICAOFILTROCAMARA", "TOTAL_ABATIDO"};
const QStringList kClassificadoColumns = {"TIPO",   "SEQUENCIA_ABATE", "SEQ_LOTE", "NUMERO_DIA",
                                          "DESCLASSIFICADO", "CLASSIFICACAO", "STATUS",   "MOTIVO",
                                          "USUARIO", "ID_DESTINO_ABATE", "GRAXARIA", "TOTAL_CAMARA"};
const QStringList kResumoColumns = {"SEQUENCIA_ARMAZENAGEM", "CAMARA",          "CLASSIFICACAO_RASTREABILIDADE",
                                    "STATUS",                "CLASSIFICADOS",   "DESCLASSIFICADOS",
                                    "TOTAL_CAMARA"};
const QStringList kResumoOrder = {"SEQUENCIA_ARMAZENAGEM", "CAMARA", "CLASSIFICACAO_RASTREABILIDADE"};

const QString kLine10 = QStringLiteral("Serviço de Inspeção Federal - 1111 - Barretos-SP|10 - Linha Abate|2025-03-10 00:00:00|10");
const QString kLine20 = QStringLiteral("Serviço de Inspeção Federal - 2222 - Dourados-MS|20 - Abate Dourados");

// Eleven destination codes joined by "/", cut to the status's 100 characters.
const QString kLongStatus = QStringLiteral(
    "DESTINO01/DESTINO02/DESTINO03/DESTINO04/DESTINO05/DESTINO06/DESTINO07/DESTINO08/DESTINO09/DESTINO10/");

QString chamberOneRows(const QString& closing, const QString& maturation, int total, int history,
                       const QString& filter) {
    return QStringLiteral("%1|%2|%2|1|1|1 - Câmara Um|%3|TESTE|%4|%5|%6|9")
        .arg(kLine10, closing, maturation)
        .arg(total)
        .arg(history)
        .arg(filter);
}

std::vector<StatementCase> statementCases() {
    const QString todas = QStringLiteral("<Todas>");
    const QString chamberTwo = kLine10 + QStringLiteral("|(null)|<now>|2|2|2 - Câmara Dois|SEM MATURAÇÃO|TESTE|1|(null)|%1|9");
    const QString chamberThree =
        kLine10 + QStringLiteral("|2025-03-10 15:00:00|2025-03-10 15:00:00|3|3|3 - Câmara Três|SEM MATURAÇÃO|TESTE|1|3|<Todas>|9");
    const QString cut160 = QStringLiteral("101,").repeated(40);

    const QString conforming1 = QStringLiteral("Carcaças Conforme|1|1|105000000000001|0|A|CHI/UE|(null)|TESTE|1|0|%1");
    const QString notRequested2 = QStringLiteral("Carcaças não Conforme|2|1|BR0000000002|(null)|A|MI|NR|TESTE|1|0|%1");
    const QString rendered3 =
        QStringLiteral("Carcaças não Conforme|3|1|105000000000003|1|A|Abscesso vacinal|pH acima do limite|TESTE|1|1|%1");
    const QString pending4 = QStringLiteral("Carcaças não Conforme|4|2|105000000000004|0|C|(null)|(null)|TESTE|2|0|%1");
    const QString conforming6 = QStringLiteral("Carcaças Conforme|6|2|105000000000006|0|C|") + kLongStatus
                                + QStringLiteral("|(null)|TESTE|2|0|%1");

    return {
        // Q_LinhaProducao: active 'M' lines of permitted companies, the session's company first.
        {"LinhaProducaoCompany1", vorda::camara::linhaProducaoLines, {},
         {"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"},
         {"10|1|Linha Abate|1", "21|2|Abate Búfalos|2", "20|2|Abate Dourados|2"}},
        {"LinhaProducaoCompany2", vorda::camara::linhaProducaoLines, {},
         {"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"},
         {"21|2|Abate Búfalos|1", "20|2|Abate Dourados|1", "10|1|Linha Abate|2"}, 2},

        // Q_Relatorio: one row per chamber and history row, by number and closing date.
        {"RelatorioAllChambers", vorda::camara::relatorioLines, relatorioBinds(10, kDay, 0), kRelatorioColumns,
         {chamberOneRows("2025-03-10 12:00:00", "MATURAÇÃO", 12, 2, todas),
          chamberOneRows("2025-03-10 18:00:00", "SEM MATURAÇÃO", 12, 1, todas), chamberTwo.arg(todas),
          chamberThree}},
        {"RelatorioChosenChambers", vorda::camara::relatorioLines, relatorioBinds(10, kDay, 0), kRelatorioColumns,
         {chamberTwo.arg("102,107")}, 1, {102, 107}},
        {"RelatorioChamberListCutAt160", vorda::camara::relatorioLines, relatorioBinds(10, kDay, 0),
         kRelatorioColumns,
         {chamberOneRows("2025-03-10 12:00:00", "MATURAÇÃO", 12, 2, cut160),
          chamberOneRows("2025-03-10 18:00:00", "SEM MATURAÇÃO", 12, 1, cut160)},
         1, QVector<int>(50, 101)},
        {"RelatorioDestinationFilter", vorda::camara::relatorioLines, relatorioBinds(10, kDay, 1), kRelatorioColumns,
         {chamberOneRows("2025-03-10 12:00:00", "MATURAÇÃO", 6, 2, todas),
          chamberOneRows("2025-03-10 18:00:00", "SEM MATURAÇÃO", 6, 1, todas)},
         1, {}, {"CHI"}},
        {"RelatorioDestinationFilterMatchingNothing", vorda::camara::relatorioLines, relatorioBinds(10, kDay, 1),
         kRelatorioColumns, {}, 1, {}, {"XX"}},
        {"RelatorioLotDatedDayBefore", vorda::camara::relatorioLines, relatorioBinds(20, kDay, 0), kRelatorioColumns,
         {kLine20 + "|2025-03-09 00:00:00|20|(null)|<now>|6|6|6 - Câmara Seis|SEM MATURAÇÃO|TESTE|2|(null)|<Todas>|2",
          kLine20 + "|2025-03-10 00:00:00|20|(null)|<now>|6|6|6 - Câmara Seis|SEM MATURAÇÃO|TESTE|2|(null)|<Todas>|2"},
         1, {}, {}, {"NUMERO_CAMARA"}},

        // Q_Classificado: conforming and other results (null excluded), by lot and sequence.
        {"ClassificadoEveryResult", vorda::camara::classificadoLines, chamberBinds(1, 10, kDay, 0),
         kClassificadoColumns,
         {conforming1.arg(5), notRequested2.arg(5), rendered3.arg(5), pending4.arg(5), conforming6.arg(5)}},
        {"ClassificadoDestinationFilter", vorda::camara::classificadoLines, chamberBinds(1, 10, kDay, 1),
         kClassificadoColumns, {pending4.arg(2), conforming6.arg(2)}, 1, {}, {"CHI"}},
        {"ClassificadoDestinationFilterMatchingNothing", vorda::camara::classificadoLines,
         chamberBinds(1, 10, kDay, 1), kClassificadoColumns, {}, 1, {}, {"XX"}},
        {"ClassificadoChamberWithoutClassification", vorda::camara::classificadoLines, chamberBinds(3, 10, kDay, 0),
         kClassificadoColumns, {}},
        {"ClassificadoLotDateMatchesNoCarcass", vorda::camara::classificadoLines,
         chamberBinds(6, 20, kDayBefore, 0), kClassificadoColumns, {}},

        // Q_Lotes: a lot with carcasses of both kinds comes twice.
        {"LotesListedTwice", vorda::camara::lotesLines, chamberBinds(1, 10, kDay, 0), {"LOTE"}, {"1", "1", "2", "2"}},
        {"LotesDestinationFilter", vorda::camara::lotesLines, chamberBinds(1, 10, kDay, 1), {"LOTE"}, {"2", "2"}, 1,
         {}, {"CHI"}},
        {"LotesChamberWithoutClassification", vorda::camara::lotesLines, chamberBinds(3, 10, kDay, 0), {"LOTE"}, {}},

        // Q_Resumo: 'EX' counted as classified, 'NR'/'NE' as disqualified, the rest nowhere.
        {"ResumoAllChambers", vorda::camara::resumoLines, resumoBinds(10, kDay, 0), kResumoColumns,
         {"1|2 - Câmara Dois|A|UE|1|0|1", "2|1 - Câmara Um|A|CHI/UE|1|0|1", "2|1 - Câmara Um|A|MI|0|1|1",
          "2|1 - Câmara Um|A|Abscesso vacinal|0|1|1", "2|1 - Câmara Um|C|" + kLongStatus + "|1|0|1"},
         1, {}, {}, kResumoOrder},
        {"ResumoChosenChamber", vorda::camara::resumoLines, resumoBinds(10, kDay, 0), kResumoColumns,
         {"1|2 - Câmara Dois|A|UE|1|0|1"}, 1, {102}},
        {"ResumoDestinationFilter", vorda::camara::resumoLines, resumoBinds(10, kDay, 1), kResumoColumns,
         {"2|1 - Câmara Um|C|" + kLongStatus + "|1|0|1"}, 1, {}, {"CHI"}},
        {"ResumoDestinationFilterMatchingNothing", vorda::camara::resumoLines, resumoBinds(10, kDay, 1),
         kResumoColumns, {}, 1, {}, {"XX"}},

        // Q_Legenda: the letters of type 'P' destinations, with "<= " and the pH limit.
        {"Legenda", vorda::camara::legendaLines, {}, {"CLASSIFICACAO_RASTREABILIDADE", "DESCRICAO", "PH", "LIMITE_PH"},
         {"A|A - União Europeia|<= 5.8|5.8", "B|B - Cota Hilton|<= 5.75|5.75", "C|C - Chile|<= 6|6"}},

        // The parameter window's emission setting and its two search lists.
        {"EmissaoPrinted", vorda::camara::emissaoLines, {number("CODIGO_EMPRESA", 1)}, {"DATA_EMISSAO_RELATORIO"},
         {"1"}},
        {"EmissaoNotPrinted", vorda::camara::emissaoLines, {number("CODIGO_EMPRESA", 2)}, {"DATA_EMISSAO_RELATORIO"},
         {"0"}},
        {"EmissaoWithoutParameters", vorda::camara::emissaoLines, {number("CODIGO_EMPRESA", 3)},
         {"DATA_EMISSAO_RELATORIO"}, {}},
        {"CamaraSearch", [] { return vorda::camara::camaraSearchLines(1); }, {}, {"SEL", "Código", "Descrição"},
         {"0|101|Câmara Um", "0|102|Câmara Dois", "0|103|Câmara Três", "0|107|Câmara Sete"}},
        {"CamaraSearchLeavesOutChosen", [] { return vorda::camara::camaraSearchLines(1); }, {},
         {"SEL", "Código", "Descrição"}, {"0|101|Câmara Um", "0|103|Câmara Três", "0|107|Câmara Sete"}, 1, {102}},
        {"CamaraSearchOtherCompany", [] { return vorda::camara::camaraSearchLines(2); }, {},
         {"SEL", "Código", "Descrição"}, {"0|106|Câmara Seis"}},
        {"DestinoSearch", vorda::camara::destinoSearchLines, {}, {"SEL", "Destino", "Descrição"},
         {"0|CHI|Chile", "0|HIL|Cota Hilton", "0|MI|Mercado Interno", "0|UE|União Europeia"}},
        {"DestinoSearchLeavesOutChosen", vorda::camara::destinoSearchLines, {}, {"SEL", "Destino", "Descrição"},
         {"0|CHI|Chile", "0|HIL|Cota Hilton", "0|MI|Mercado Interno"}, 1, {}, {"UE"}},
    };
}

// The values of the named columns in each row, in row order.
QStringList keysOf(const QStringList& rows, const QStringList& columns, const QStringList& keyColumns) {
    QStringList keys;
    for (const QString& row : rows) {
        const QStringList values = row.split(u'|');
        QStringList key;
        for (const QString& column : keyColumns) key.append(values.value(columns.indexOf(column)));
        keys.append(key.join(u'|'));
    }
    return keys;
}

QStringList sorted(QStringList rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

class ReportStatementsTest : public ::testing::TestWithParam<StatementCase> {
protected:
    // One database for all cases; each case sets its company and IN-lists.
    static void SetUpTestSuite() { fixture_ = std::make_unique<StatementFixture>(); }
    static void TearDownTestSuite() { fixture_.reset(); }
    static inline std::unique_ptr<StatementFixture> fixture_;
};

TEST_P(ReportStatementsTest, GivesExactRows) {
    const StatementCase& c = GetParam();
    fixture_->setCompany(c.company);
    fixture_->clearInList(1);
    fixture_->clearInList(3);
    for (int chamber : c.chambers) fixture_->addToInList(1, chamber);
    for (const QString& destination : c.destinations) fixture_->addToInList(3, destination);

    data::Query query(&fixture_->connection());
    for (const QString& line : c.lines()) query.addLine(line);
    for (const Bind& bind : c.binds) query.paramByName(bind.name).setValue(bind.type, bind.value);
    ASSERT_NO_THROW(query.open()) << query.text().toStdString();

    const QStringList columns = columnNames(query.result());
    EXPECT_EQ(columns.join(u',').toUpper().toStdString(), c.columns.join(u',').toUpper().toStdString());
    const QStringList rows = rowTexts(query.result());
    if (c.orderedBy.isEmpty()) {
        EXPECT_EQ(rows.join(u'\n').toStdString(), c.rows.join(u'\n').toStdString());
    } else {
        EXPECT_EQ(sorted(rows).join(u'\n').toStdString(), sorted(c.rows).join(u'\n').toStdString());
        EXPECT_EQ(keysOf(rows, c.columns, c.orderedBy), keysOf(c.rows, c.columns, c.orderedBy));
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, ReportStatementsTest, ::testing::ValuesIn(statementCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorda::test
