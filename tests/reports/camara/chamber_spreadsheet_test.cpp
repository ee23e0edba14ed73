// The report's spreadsheet read back by a reader that is not ours
// (openpyxl) and compared with the pages the same report prints: carcass
// lines, red rows, lot lists and the day summary.

#include "chamber_fixture.h"
#include "page_text.h"
#include "data/client_data_set.h"
#include "reports/camara/chamber_report.h"
#include "reports/camara/chamber_spreadsheet.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorda::camara::test {
namespace {

constexpr double kMargin = 6.35;
constexpr double kStatusLeft = 53.446;  // the status cell, within a carcass column
constexpr double kHeaderTop = kMargin + 36.777;  // the chamber header, below the page header
constexpr double kChamberLeft = kMargin + 15.610;
constexpr double kChamberTop = kHeaderTop + 1.058;
constexpr double kLotsLeft = kMargin + 146.315;
constexpr double kLotsTop = kHeaderTop + 10.054;  // the first line of lots

// One sheet as read back: its settings line, its tables and its rows of typed cells.
struct Sheet {
    QString settings;
    QStringList tables;
    std::vector<QStringList> rows;
};

std::map<QString, Sheet> readSpreadsheet(const QString& path, QString* properties = nullptr) {
    QProcess reader;
    reader.start(QStringLiteral(VORDA_PYTHON), {QStringLiteral(VORDA_READ_XLSX), path});
    EXPECT_TRUE(reader.waitForFinished(60'000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().constData();
    std::map<QString, Sheet> sheets;
    Sheet* sheet = nullptr;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("## "))) {
            const QString name = line.mid(3).section(QStringLiteral(" freeze="), 0, 0);
            sheet = &sheets[name];
            sheet->settings = line.mid(3 + name.size() + 1);
        } else if (line.startsWith(QStringLiteral("### table ")) && sheet) {
            sheet->tables << line.mid(10);
        } else if (line.startsWith(QStringLiteral("# "))) {
            if (properties) *properties = line.mid(2);
        } else if (sheet) {
            sheet->rows.push_back(line.split(QLatin1Char('\t')));
        }
    }
    if (sheet && !sheet->rows.empty() && sheet->rows.back() == QStringList{QString()}) sheet->rows.pop_back();
    return sheets;
}

// A cell's value as the page shows it: numbers as written, text bare, fill dropped.
QString shown(const QString& cell) {
    QString value = cell.section(QLatin1Char('!'), 0, 0);
    return value.mid(value.indexOf(QLatin1Char(':')) + 1);
}

bool isRed(const QString& cell) { return cell.endsWith(QStringLiteral("!FF0000")); }

// Every carcass line of the printed pages, in print order (page by page, the
// left column before the right), as "lot | seq | class | SISBOV | status", and
// whether its status cell is red.
struct PrintedCarcasses {
    QStringList lines;
    std::vector<bool> red;
};

PrintedCarcasses printedCarcasses(const report::Document& document) {
    PrintedCarcasses printed;
    for (int p = 0; p < document.pageCount(); ++p) {
        const report::Page& page = document.page(p);
        for (double left : {kMargin, kMargin + 100.0}) {
            for (const QString& line : lines(page, left, left + 96.0)) {
                // Every carcass of the fixture has a SISBOV "BR...", unique on its page.
                const QString sisbov = line.split(QStringLiteral(" | ")).value(3);
                if (!sisbov.startsWith(QStringLiteral("BR"))) continue;
                printed.lines << line;
                const report::BoxItem* cell = boxAt(page, left + kStatusLeft, findText(page, sisbov)->rect.top());
                printed.red.push_back(cell && cell->fill == QColor(255, 0, 0));
            }
        }
    }
    return printed;
}

struct SpreadsheetCase {
    const char* name;
    QStringList chambers;
    QStringList destinations;
};

class SpreadsheetOfTheRun : public ::testing::TestWithParam<SpreadsheetCase> {
protected:
    void SetUp() override {
        const SpreadsheetCase& run = GetParam();
        report_.readEmissionSetting(1);
        report_.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, run.chambers, run.destinations);
        document_ = report_.generate();
        file_ = dir_.filePath(QStringLiteral("mapa.xlsx"));
        pages_ = report_.ppRel().printToSpreadsheet(file_);
        sheets_ = readSpreadsheet(file_, &properties_);
    }

    ChamberFixture fixture_;
    ChamberReport report_;
    std::shared_ptr<report::Document> document_;
    QTemporaryDir dir_;
    QString file_;
    int pages_ = 0;
    QString properties_;
    std::map<QString, Sheet> sheets_;
};

TEST_P(SpreadsheetOfTheRun, EveryPrintedCarcassLineOnceInPrintOrderWithItsRedRows) {
    EXPECT_EQ(pages_, document_->pageCount());
    ASSERT_EQ(sheets_.count(QStringLiteral("Carcaças")), 1u);
    const Sheet& sheet = sheets_.at(QStringLiteral("Carcaças"));
    ASSERT_GE(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0], (QStringList{"s:Câmara!C0C0C0", "s:Data Fechamento!C0C0C0", "s:Lote!C0C0C0",
                                          "s:Seq.!C0C0C0", "s:SISBOV!C0C0C0", "s:Clas.!C0C0C0",
                                          "s:Conforme Para!C0C0C0", "s:Graxaria!C0C0C0"}));
    QStringList lines;
    std::vector<bool> red;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        ASSERT_EQ(row.size(), 8) << qPrintable(row.join('\t'));
        EXPECT_TRUE(row[2].startsWith(QStringLiteral("n:")) && row[3].startsWith(QStringLiteral("n:")));
        lines << QStringList{shown(row[2]), shown(row[3]), shown(row[5]), shown(row[4]), shown(row[6])}.join(" | ");
        red.push_back(isRed(row[6]));
        EXPECT_EQ(row[7], isRed(row[6]) ? QStringLiteral("s:Sim") : QStringLiteral("s:Não"));
    }
    const PrintedCarcasses printed = printedCarcasses(*document_);
    ASSERT_FALSE(printed.lines.isEmpty());
    ASSERT_NE(std::count(printed.red.begin(), printed.red.end(), true), 0);  // "Abscesso", sent to rendering
    EXPECT_EQ(lines.join('\n'), printed.lines.join('\n'));
    EXPECT_EQ(red, printed.red);
    // Only the headings stay in view; the filter covers every carcass row.
    EXPECT_TRUE(sheet.settings.startsWith(QStringLiteral("freeze=A2 filter=A1:H%1").arg(sheet.rows.size())))
        << qPrintable(sheet.settings);
}

TEST_P(SpreadsheetOfTheRun, SummaryFiguresAndTotalsAreThePrintedOnes) {
    const Sheet& sheet = sheets_.at(QStringLiteral("Resumo"));
    ASSERT_FALSE(sheet.rows.empty());
    QStringList rows;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        QStringList cells;
        for (const QString& cell : sheet.rows[r]) {
            // A total is a formula over the rows above; the figure shown is its cached value.
            if (cell.startsWith(QStringLiteral("f:=")))
                cells << cell.section(QLatin1Char('='), 2).section(QLatin1Char('!'), 0, 0);
            else cells << shown(cell);
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    const int summaryPage = pagesWith(*document_, QStringLiteral("Desclassificadas Abate")).front();
    // The table's rows and its total row end with a figure; its headings and the page header's do not
    // (but for the chosen chambers' codes).
    QStringList printed = lines(document_->page(summaryPage), kMargin, kMargin + 197.3)
                              .filter(QRegularExpression(QStringLiteral("\\| \\d+$")));
    printed.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Câmara: | ")); });
    // The printed total row has no empty texts in the three text columns.
    for (QString& row : rows)
        if (row.startsWith(QStringLiteral("Total | "))) row.replace(QStringLiteral("Total |  |  | "), "Total | ");
    EXPECT_EQ(rows.join('\n'), printed.join('\n'));
}

// The summary is a table: a filter on it leaves its total row out and the
// totals follow the rows left in view (SUBTOTAL 109 sums only those).
TEST_P(SpreadsheetOfTheRun, TheSummaryIsATableWhoseTotalRowFollowsItsFilter) {
    const Sheet& sheet = sheets_.at(QStringLiteral("Resumo"));
    const int lastRow = int(sheet.rows.size());  // 1-based: the total row
    ASSERT_GE(lastRow, 3);
    ASSERT_EQ(sheet.tables.size(), 1);
    EXPECT_EQ(sheet.tables[0], QStringLiteral("Resumo ref=A1:F%1 filter=A1:F%2 totals=1 columns=Câmara:label:Total,"
                                              "Classificação:,Conforme Para:,Total:sum,Desclassificadas Abate:sum,"
                                              "Habilitadas p/ Exportação:sum")
                                   .arg(lastRow)
                                   .arg(lastRow - 1));
    // No filter of the sheet's own over the table's, and only the headings frozen.
    EXPECT_TRUE(sheet.settings.startsWith(QStringLiteral("freeze=A2 filter=None"))) << qPrintable(sheet.settings);
    const QStringList& total = sheet.rows.back();
    ASSERT_EQ(total.size(), 6) << qPrintable(total.join('\t'));
    EXPECT_EQ(shown(total[0]), QStringLiteral("Total"));
    for (int column = 3; column < 6; ++column) {
        // Each total sums its own column's rows above it, cached as the printed figure.
        const QString heading = shown(sheet.rows[0][column]);
        // Named by table and column: LibreOffice takes a bare [Heading] for another file's.
        EXPECT_TRUE(total[column].startsWith(QStringLiteral("f:=SUBTOTAL(109,Resumo[[%1]])=").arg(heading)))
            << qPrintable(total[column]);
        double sum = 0;
        for (int r = 1; r + 1 < lastRow; ++r) sum += shown(sheet.rows[std::size_t(r)][column]).toDouble();
        EXPECT_EQ(total[column].section(QLatin1Char('='), 2).section(QLatin1Char('!'), 0, 0).toDouble(), sum);
    }
}

TEST_P(SpreadsheetOfTheRun, LotListsLegendAndParametersAsPrinted) {
    // Lots: each chamber's list as its first header prints it (a lot 0 blank).
    std::map<QString, QStringList> sheetLots;
    for (std::size_t r = 1; r < sheets_.at(QStringLiteral("Lotes")).rows.size(); ++r) {
        const QStringList& row = sheets_.at(QStringLiteral("Lotes")).rows[r];
        sheetLots[shown(row[0])] << (row.size() > 1 ? shown(row[1]) : QString());
    }
    std::map<QString, QStringList> printedLots;
    for (int p = 0; p < document_->pageCount(); ++p) {
        const report::Page& page = document_->page(p);
        if (!findText(page, QStringLiteral("Identificação dos Lotes:"))) continue;
        QString chamber;
        QStringList lots;
        for (const report::TextItem* item : textItems(page)) {
            if (std::abs(item->rect.left() - kChamberLeft) < 0.1 && std::abs(item->rect.top() - kChamberTop) < 0.1)
                chamber = item->text;
            if (item->rect.left() >= kLotsLeft && item->rect.top() > kLotsTop && item->rect.top() < kLotsTop + 3.969)
                lots << item->text;
        }
        if (!lots.isEmpty() && !printedLots.count(chamber)) printedLots[chamber] = lots;
    }
    EXPECT_EQ(sheetLots, printedLots);

    const Sheet& legend = sheets_.at(QStringLiteral("Legenda"));
    ASSERT_GE(legend.rows.size(), 2u);
    for (std::size_t r = 1; r < legend.rows.size(); ++r)
        EXPECT_EQ(countOf(*document_, shown(legend.rows[r][0]) + " - " + shown(legend.rows[r][1])), 1)
            << qPrintable(legend.rows[r].join('\t'));

    // The run's parameters have a sheet of their own, below no frozen rows.
    const Sheet& parameters = sheets_.at(QStringLiteral("Parâmetros"));
    ASSERT_EQ(parameters.rows.size(), 7u);
    EXPECT_TRUE(parameters.settings.startsWith(QStringLiteral("freeze=None"))) << qPrintable(parameters.settings);
    EXPECT_EQ(parameters.rows[0], QStringList{"s:Mapeamento de Câmaras de Resfriamento"});
    EXPECT_EQ(parameters.rows[2], (QStringList{"s:Data do Abate:", "d:2024-03-15 00:00:00"}));
    const QString chambers = GetParam().chambers.isEmpty() ? QStringLiteral("<Todas>") : GetParam().chambers.join(',');
    const QString destinations =
        GetParam().destinations.isEmpty() ? QStringLiteral("<Todas>") : GetParam().destinations.join(", ");
    EXPECT_EQ(parameters.rows[3], (QStringList{"s:Câmara:", "s:" + chambers}));
    EXPECT_EQ(parameters.rows[4], (QStringList{"s:Procedência:", "s:" + destinations}));
    EXPECT_TRUE(properties_.startsWith(QStringLiteral("title=Mapeamento de Câmaras de Resfriamento subject=Linha Produção: ")))
        << qPrintable(properties_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mapa.xlsx"});
}

INSTANTIATE_TEST_SUITE_P(Runs, SpreadsheetOfTheRun,
                         ::testing::Values(SpreadsheetCase{"EveryChamber", {}, {}}, SpreadsheetCase{"OneChamber", {"101"}, {}},
                                           SpreadsheetCase{"DestinationFilter", {}, {"UE"}}),
                         [](const auto& info) { return std::string(info.param.name); });

data::ResultSet resultOf(const QStringList& names, const QVector<QVector<QVariant>>& rows) {
    data::ResultSet result;
    for (const QString& name : names) result.columns.push_back({name, data::DriverType::String, 100, 0});
    result.rows = rows;
    return result;
}

// A day larger than a sheet goes on in further sheets, each with its headings.
TEST(ChamberSpreadsheet, CarcassRowsBeyondASheetGoOnInTheNextOneWithItsHeadings) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grande.xlsx"));
    data::ClientDataSet chambers;
    chambers.openWith(resultOf({"NUMERO_CAMARA", "CAMARA", "DATA_FECHAMENTO_CAMARA"},
                               {{101, "101 - Câmara Um", QDateTime(QDate(2024, 3, 15), QTime(10, 0))}}));
    QVector<QVector<QVariant>> rows;
    for (int seq = 1; seq <= 7; ++seq) rows.push_back({1, seq, QStringLiteral("BR%1").arg(seq), "A", "UE", 0});
    data::ClientDataSet carcasses;
    carcasses.openWith(resultOf({"SEQ_LOTE", "SEQUENCIA_ABATE", "NUMERO_DIA", "CLASSIFICACAO", "STATUS", "GRAXARIA"}, rows));
    // Each sheet's headings stand on its first row: rows 1 to 5 (0-based) hold five carcasses.
    ChamberSpreadsheet sheet(file, {"Mapa", "1 - Linha", ChamberFixture::kDay, "<Todas>", "<Todas>", "U", QDateTime::currentDateTime()}, 5);
    chambers.first();
    sheet.addChamberRow(chambers, carcasses);
    sheet.finish();

    const auto sheets = readSpreadsheet(file);
    ASSERT_EQ(sheets.size(), 6u);  // Carcaças, Lotes, Resumo, Legenda, Parâmetros, Carcaças (2)
    const auto sequences = [](const Sheet& sheet) {
        QStringList out;
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) out << shown(sheet.rows[r].value(3));
        return out.join(',');
    };
    EXPECT_EQ(sequences(sheets.at(QStringLiteral("Carcaças"))), QStringLiteral("1,2,3,4,5"));
    const Sheet& next = sheets.at(QStringLiteral("Carcaças (2)"));
    ASSERT_FALSE(next.rows.empty());
    EXPECT_EQ(shown(next.rows[0].value(3)), QStringLiteral("Seq."));
    EXPECT_EQ(sequences(next), QStringLiteral("6,7"));
    EXPECT_TRUE(next.settings.startsWith(QStringLiteral("freeze=A2 filter=A1:H3"))) << qPrintable(next.settings);
}

} // namespace
} // namespace vorda::camara::test
