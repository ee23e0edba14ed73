// The chill-chamber report produced from the fixture day, read back from the
// engine's page list. Expected figures are worked out from the fixture.

#include "chamber_fixture.h"
#include "page_text.h"
#include "report/layout/qt_font.h"
#include "reports/camara/chamber_report.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>

namespace vorda::camara::test {
namespace {

constexpr double kMargin = 6.35;
constexpr double kSecondColumn = kMargin + 100.0;
constexpr double kLotsLeft = kMargin + 146.315;
constexpr double kLotsTop = kMargin + 36.777 + 10.054;  // first line of lots in the chamber header

struct Run {
    QStringList chambers;
    QStringList destinations;
    QDate date = ChamberFixture::kDay;
    double company = 1;
};

std::shared_ptr<report::Document> produce(ChamberReport& report, const Run& run) {
    report.readEmissionSetting(run.company);
    report.prepareRun(ChamberFixture::kLine, run.date, run.chambers, run.destinations);
    return report.generate();
}

bool hasImage(const report::Page& page) {
    return std::any_of(page.items.begin(), page.items.end(),
                       [](const report::PageItem& item) { return std::holds_alternative<report::ImageItem>(item); });
}

// The carcass rows and lot totals of one column of a page.
QStringList carcassLines(const report::Page& page, int column) {
    const double left = column == 0 ? kMargin : kSecondColumn;
    QStringList out;
    for (const QString& line : lines(page, left, left + 96.0))
        if (line.contains(QStringLiteral("BR")) || line.startsWith(QStringLiteral("TOTAL:"))) out << line;
    return out;
}

QStringList lotsOf(const report::Page& page) {
    QStringList lots;
    for (const report::TextItem* item : textItems(page))
        if (item->rect.left() >= kLotsLeft && item->rect.top() > kLotsTop && item->rect.top() < kLotsTop + 3.969)
            lots << item->text;
    return lots;
}

// Pages of a chamber's section (the summary also names the chamber).
std::vector<int> chamberPages(const report::Document& document, const QString& chamber) {
    std::vector<int> pages;
    for (int page : pagesWith(document, chamber))
        if (findText(document.page(page), QStringLiteral("Identificação dos Lotes:"))) pages.push_back(page);
    return pages;
}

class DefaultRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture_ = new ChamberFixture;
        report_ = new ChamberReport;
        document_ = produce(*report_, {});
    }
    static void TearDownTestSuite() {
        document_.reset();
        delete report_;
        delete fixture_;
    }
    static const report::Document& doc() { return *document_; }
    static int firstPageOf(const QString& chamber) { return chamberPages(doc(), chamber).front(); }

    static inline ChamberFixture* fixture_ = nullptr;
    static inline ChamberReport* report_ = nullptr;
    static inline std::shared_ptr<report::Document> document_;
};

TEST_F(DefaultRun, PageHeaderShowsLineDateSifAndBothSelections) {
    const report::Page& first = doc().page(0);
    for (const char* text : {"Mapeamento de Câmaras de Resfriamento", "10 - Abate Teste", "15/03/2024",
                             "Serviço de Inspeção Federal - 1234 - Cidade-SP", "R08"})
        EXPECT_TRUE(findText(first, QString::fromUtf8(text))) << text;
    EXPECT_TRUE(lines(first).contains(QStringLiteral("Câmara: | <Todas>")));
    EXPECT_TRUE(lines(first).contains(QStringLiteral("Procedência: | <Todas>")));
}

TEST_F(DefaultRun, ChamberHeaderShowsTheChamberItsCarcassCountAndItsLots) {
    const report::Page& page = doc().page(firstPageOf(QStringLiteral("1 - Câmara Um")));
    EXPECT_TRUE(findText(page, QStringLiteral("SEM MATURAÇÃO")));
    EXPECT_TRUE(findText(page, QStringLiteral("15/03/2024 10:00:00 ")));
    EXPECT_TRUE(lines(page).contains(QStringLiteral("Data Fechamento: | 15/03/2024 10:00:00  | "
                                                    "Número de Carcaças na Câmara: | 91")));
    // Lot 0 prints blank; lots 1 and 2 have carcasses in both branches and come twice.
    EXPECT_EQ(lotsOf(page), (QStringList{"", "1", "1", "2", "2"}));

    const report::Page& three = doc().page(firstPageOf(QStringLiteral("3 - Câmara Três")));
    EXPECT_TRUE(findText(three, QStringLiteral("MATURAÇÃO")));
    EXPECT_TRUE(findText(three, QStringLiteral("15/03/2024 14:30:05 ")));
}

TEST_F(DefaultRun, OutlineNamesEachChamberAtItsFirstPage) {
    QStringList captions;
    for (const report::OutlineNode& node : doc().outline()) {
        if (node.level != 1) continue;
        captions << node.caption;
        EXPECT_EQ(node.page, firstPageOf(node.caption.mid(QStringLiteral("Câmara ").size()))) << node.caption.toStdString();
    }
    EXPECT_EQ(captions, (QStringList{"Câmara 1 - Câmara Um", "Câmara 2 - Câmara Dois", "Câmara 3 - Câmara Três",
                                     "Câmara 4 - Câmara Quatro"}));
}

TEST_F(DefaultRun, ChamberWithoutClassifiedCarcassesHasBlankCountAndNoLots) {
    const report::Page& page = doc().page(firstPageOf(QStringLiteral("2 - Câmara Dois")));
    EXPECT_TRUE(lines(page).contains(QStringLiteral("Data Fechamento: |  | Número de Carcaças na Câmara: | ")));
    EXPECT_TRUE(lotsOf(page).isEmpty());
    EXPECT_FALSE(findText(page, QStringLiteral("Lote")));
    EXPECT_TRUE(findText(page, QStringLiteral("SEM MATURAÇÃO")));
}

TEST_F(DefaultRun, CarcassesInLotThenSequenceOrderWithLotTotals) {
    const report::Page& page = doc().page(0);
    const QStringList first = carcassLines(page, 0);
    ASSERT_GE(first.size(), 10);
    EXPECT_EQ(first.mid(0, 7), (QStringList{
                                   "0 | 91 | A | BR91 | UE",
                                   "0 | 92 | A | BR92 | UE",
                                   "TOTAL: | 2",
                                   "1 | 1 | A | BR1 | UE",
                                   "1 | 2 | A | BR2 | UE",
                                   "1 | 3 | A | BR3 | UE",
                                   "1 | 4 | A | BR4 | UE",
                               }));
    EXPECT_EQ(first[7], QStringLiteral("1 | 5 | A | BR5 | Abscesso"));
    EXPECT_EQ(first.last(), QStringLiteral("TOTAL: | 60"));
    // Lot 2 (29 rows listed: 61-63 not conforming, 65-90 conforming; 64 has no
    // result) does not fit below lot 1 and moves whole to the second column.
    const QStringList second = carcassLines(page, 1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.first(), QStringLiteral("2 | 61 | B | BR61 | "));
    EXPECT_EQ(second[2], QStringLiteral("2 | 63 | B | BR63 | "));
    EXPECT_EQ(second[3], QStringLiteral("2 | 65 | B | BR65 | MI"));
    EXPECT_EQ(second.last(), QStringLiteral("TOTAL: | 29"));
    EXPECT_FALSE(lines(page).join('\n').contains(QStringLiteral("BR64")));
}

TEST_F(DefaultRun, RenderingPlantStatusIsWhiteOnRedAndTheNextRowBlackOnWhite) {
    const report::Page& page = doc().page(0);
    const report::TextItem* graxaria = findText(page, QStringLiteral("Abscesso"));
    const report::TextItem* next = findText(page, QStringLiteral("BR6"));
    ASSERT_TRUE(graxaria && next);
    const report::BoxItem* redCell = boxAt(page, kMargin + 53.446, graxaria->rect.top());
    const report::BoxItem* whiteCell = boxAt(page, kMargin + 53.446, next->rect.top());
    ASSERT_TRUE(redCell && whiteCell);
    EXPECT_EQ(redCell->fill, QColor(255, 0, 0));
    EXPECT_EQ(doc().font(graxaria->font).color, QColor(Qt::white));
    EXPECT_EQ(whiteCell->fill, QColor(Qt::white));
    const auto items = textItems(page);
    const auto statusOfNext = std::find_if(items.begin(), items.end(), [&](const auto* t) {
        return t->text == QLatin1String("UE") && std::abs(t->rect.top() - next->rect.top()) < 0.01;
    });
    ASSERT_NE(statusOfNext, items.end());
    EXPECT_EQ(doc().font((*statusOfNext)->font).color, QColor(Qt::black));
}

TEST_F(DefaultRun, TwoHistoryRowsPrintTheCarcassListTwiceUnderOneChamber) {
    EXPECT_EQ(countOf(doc(), QStringLiteral("BR91")), 2);
    const std::vector<int> pages = chamberPages(doc(), QStringLiteral("1 - Câmara Um"));
    ASSERT_EQ(pages.size(), 2u);  // the second list does not fit below the first
    EXPECT_TRUE(findText(doc().page(pages[1]), QStringLiteral("BR91")));
}

TEST_F(DefaultRun, ContinuationPagesRepeatTheChamberHeaderAndGoOnWithTheList) {
    const std::vector<int> pages = chamberPages(doc(), QStringLiteral("3 - Câmara Três"));
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(countOf(doc(), QStringLiteral("BR1001")), 1);
    int expectedFirst = 1001;
    for (int page : pages) {
        const QStringList rows = carcassLines(doc().page(page), 0);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), QStringLiteral("7 | %1 | A | BR%1 | UE").arg(expectedFirst)) << "page " << page;
        EXPECT_TRUE(lines(doc().page(page)).join('\n').contains(QStringLiteral("Número de Carcaças na Câmara: | 1005")));
        const QStringList all = rows + carcassLines(doc().page(page), 1);
        expectedFirst += static_cast<int>(all.filter(QStringLiteral("BR")).size());
    }
    EXPECT_EQ(expectedFirst, 2006);
    EXPECT_EQ(countOf(doc(), QStringLiteral("1.005")), 1);  // the lot total, with the thousands separator
}


TEST_F(DefaultRun, EachChamberRowReadsItsLotsAndCarcassesOnceWhateverItsPages) {
    // Chamber 3 runs over three pages and chamber 1's second history row onto a
    // page of its own: the repeated headers reprint from the rows already read.
    ReportDataSources& sources = report_->dataSources();
    int lotReads = 0;
    int carcassReads = 0;
    QObject::connect(sources.cds_lotes, &data::ClientDataSet::afterOpen, [&] { ++lotReads; });
    QObject::connect(sources.cds_classificado, &data::ClientDataSet::afterOpen, [&] { ++carcassReads; });
    const auto again = produce(*report_, {});
    QObject::disconnect(sources.cds_lotes, &data::ClientDataSet::afterOpen, nullptr, nullptr);
    QObject::disconnect(sources.cds_classificado, &data::ClientDataSet::afterOpen, nullptr, nullptr);

    const int chamberRows = sources.cds_Relatorio->recordCount();
    EXPECT_EQ(chamberRows, 5);
    EXPECT_EQ(lotReads, chamberRows);
    EXPECT_EQ(carcassReads, chamberRows);
    // The same pages as the first run, continuation headers and lot totals included.
    ASSERT_EQ(again->pageCount(), doc().pageCount());
    for (int p = 0; p < doc().pageCount(); ++p) {
        QStringList first = lines(doc().page(p));
        QStringList second = lines(again->page(p));
        // The emission time may have moved on by a second between the runs.
        for (QStringList* page : {&first, &second})
            page->replaceInStrings(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
        EXPECT_EQ(first, second) << "page " << p + 1;
    }
    EXPECT_EQ(countOf(*again, QStringLiteral("1.005")), 1);
}

TEST_F(DefaultRun, SummaryOnItsOwnPageCountsOnlyClassifiedResultsThenTheLegend) {
    const int last = doc().pageCount() - 1;
    EXPECT_EQ(pagesWith(doc(), QStringLiteral("Habilitadas p/ Exportação")), std::vector<int>{last});
    const report::Page& page = doc().page(last);
    EXPECT_FALSE(findText(page, QStringLiteral("Número de Carcaças na Câmara:")));

    QStringList rows;
    for (const QString& line : lines(page))
        if (line.contains(QStringLiteral(" - Câmara "))) rows << line;
    // Ties within a chamber and letter are in no fixed order.
    QStringList expected{"1 - Câmara Um | A | Abscesso | 1 | 1 | 0", "1 - Câmara Um | A | UE | 61 | 0 | 61",
                         "1 - Câmara Um | B |  | 2 | 2 | 0",           "1 - Câmara Um | B | MI | 26 | 0 | 26",
                         "3 - Câmara Três | A | UE | 1005 | 0 | 1005",  "4 - Câmara Quatro | A | UE | 4 | 0 | 4"};
    ASSERT_EQ(rows.size(), expected.size());
    std::sort(rows.begin(), rows.begin() + 2);
    std::sort(rows.begin() + 2, rows.begin() + 4);
    EXPECT_EQ(rows, expected);

    const QStringList all = lines(page);
    EXPECT_TRUE(all.contains(QStringLiteral("Total | 1099 | 3 | 1096")));
    const int legend = all.indexOf(QStringLiteral("Legenda"));
    ASSERT_GE(legend, 0);
    EXPECT_EQ(all.mid(legend + 1, 3), (QStringList{"A - União Europeia", "B - Mercado Interno", "D - Halal"}));
}

TEST_F(DefaultRun, FooterOnEveryPageWithUserEmissionAndPageCount) {
    const int count = doc().pageCount();
    EXPECT_EQ(countOf(doc(), QStringLiteral("Emissão:")), count);
    EXPECT_EQ(countOf(doc(), QStringLiteral("VORDA")), count);
    EXPECT_EQ(countOf(doc(), ChamberReport::kDefaultFooterCaption), count);
    EXPECT_TRUE(findText(doc().page(count - 1), QStringLiteral("Página %1 de %1").arg(count)));
}

// The product caption stays inside its footer box, and so inside the page's
// printable margin: the default fits, a longer one from the settings is cut
// at the box.
TEST(FooterCaption, TheDefaultFitsItsBoxAndALongerSettingIsCutThere) {
    ChamberFixture fixture;
    for (const QString& setting : {QString(), QStringLiteral("Sistema Integrado de Gestão de Frigoríficos e Abatedouros")}) {
        SCOPED_TRACE(setting.toStdString());
        QByteArray settings = "role password=" + testing::DatabaseFixture::kRolePassword.toLatin1() + "\n";
        if (!setting.isEmpty()) settings += "footer caption=" + setting.toUtf8() + "\n";
        fixture.database().writeSettings(settings);
        ChamberReport report;
        const auto document = produce(report, {});
        const QString caption = setting.isEmpty() ? ChamberReport::kDefaultFooterCaption : setting;
        const report::TextItem* item = findText(document->page(0), caption);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->rect.left(), kMargin + 1.058, 0.01);
        EXPECT_NEAR(item->rect.width(), 39.201, 0.01);
        const double width = QFontMetricsF(report::toQFont(document->font(item->font))).horizontalAdvance(caption) /
                             report::kTextUnitsPerMm;
        if (setting.isEmpty()) {
            EXPECT_LE(width, item->rect.width());
        } else {
            EXPECT_GT(width, item->rect.width());
            EXPECT_TRUE(item->clipToRect);
        }
    }
}

TEST_F(DefaultRun, LogoOfTheSessionCompany) { EXPECT_TRUE(hasImage(doc().page(0))); }

class ChosenRun : public ::testing::Test {
protected:
    ChamberFixture fixture_;
    ChamberReport report_;
};

TEST_F(ChosenRun, ChosenChambersOnlyAndListedInTheHeader) {
    const auto document = produce(report_, {{"101", "  103", " "}, {}});
    EXPECT_TRUE(lines(document->page(0)).contains(QStringLiteral("Câmara: | 101,103")));
    EXPECT_FALSE(pagesWith(*document, QStringLiteral("1 - Câmara Um")).empty());
    EXPECT_FALSE(pagesWith(*document, QStringLiteral("3 - Câmara Três")).empty());
    EXPECT_TRUE(pagesWith(*document, QStringLiteral("2 - Câmara Dois")).empty());
    EXPECT_TRUE(pagesWith(*document, QStringLiteral("4 - Câmara Quatro")).empty());
    EXPECT_TRUE(lines(document->page(document->pageCount() - 1)).contains(QStringLiteral("Total | 1095 | 3 | 1092")));
}

TEST_F(ChosenRun, ChamberCodeTypedTwiceShowsTwiceButDoesNotDoubleTheRows) {
    const auto document = produce(report_, {{"101", "101"}, {}});
    EXPECT_TRUE(lines(document->page(0)).contains(QStringLiteral("Câmara: | 101,101")));
    EXPECT_EQ(countOf(*document, QStringLiteral("BR91")), 2);  // once per history row
}

TEST_F(ChosenRun, ChosenDestinationsFilterEveryPartAndShowInTheHeader) {
    const auto document = produce(report_, {{}, {"MI"}});
    EXPECT_EQ(report_.filtrarProcedencia(), 1);
    EXPECT_TRUE(lines(document->page(0)).contains(QStringLiteral("Procedência: | MI")));
    EXPECT_EQ(carcassLines(document->page(0), 0).first(), QStringLiteral("2 | 61 | B | BR61 | "));
    EXPECT_EQ(lotsOf(document->page(0)), (QStringList{"2", "2"}));
    EXPECT_TRUE(pagesWith(*document, QStringLiteral("3 - Câmara Três")).empty());
    EXPECT_TRUE(lines(document->page(document->pageCount() - 1)).contains(QStringLiteral("Total | 28 | 2 | 26")));
}

TEST_F(ChosenRun, DestinationLinesAreWrittenAsTyped) {
    // " MI" matches no destination code: only UE carcasses remain.
    const auto document = produce(report_, {{}, {"UE", " MI"}});
    EXPECT_TRUE(lines(document->page(0)).contains(QStringLiteral("Procedência: | UE,  MI")));
    EXPECT_TRUE(pagesWith(*document, QStringLiteral("BR65")).empty());
    EXPECT_FALSE(pagesWith(*document, QStringLiteral("BR1")).empty());
}

TEST_F(ChosenRun, BlankDestinationLinesLeaveTheFilterOff) {
    const auto document = produce(report_, {{}, {"", "   "}});
    EXPECT_EQ(report_.filtrarProcedencia(), 0);
    EXPECT_EQ(report_.listaProcedenciaFiltro(), QStringLiteral("<Todas>"));
    EXPECT_FALSE(pagesWith(*document, QStringLiteral("BR65")).empty());
}

TEST_F(ChosenRun, CompanyWithoutEmissionSettingHidesTheEmissionDateOnEveryPage) {
    const auto document = produce(report_, {{"101"}, {}, ChamberFixture::kDay, 2});
    EXPECT_EQ(countOf(*document, QStringLiteral("Emissão:")), 0);
    EXPECT_EQ(countOf(*document, QStringLiteral("VORDA")), document->pageCount());
    EXPECT_TRUE(findText(document->page(0), QStringLiteral("Página 1 de %1").arg(document->pageCount())));
}

TEST_F(ChosenRun, LogoIsReadOncePerReportForTheSessionCompany) {
    fixture_.library().SetEmpresa(2);  // a company without a logo
    EXPECT_FALSE(hasImage(produce(report_, {{"101"}, {}})->page(0)));
    fixture_.library().SetEmpresa(1);
    EXPECT_FALSE(hasImage(produce(report_, {{"101"}, {}})->page(0)));  // not read again
    ChamberReport fresh;
    EXPECT_TRUE(hasImage(produce(fresh, {{"101"}, {}})->page(0)));
}

TEST_F(ChosenRun, ChamberListsUseTheLotDateWhileTheSummaryUsesTheChosenDate) {
    // Chamber 4 holds only a lot dated the day before: its list (read for that
    // date) is empty while the summary (read for the chosen day) counts it.
    const auto document = produce(report_, {{"104"}, {}});
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_TRUE(lines(document->page(0)).contains(QStringLiteral("Data do Abate: | 14/03/2024")));
    EXPECT_TRUE(carcassLines(document->page(0), 0).isEmpty());
    EXPECT_TRUE(lines(document->page(1)).contains(QStringLiteral("4 - Câmara Quatro | A | UE | 4 | 0 | 4")));
}

TEST_F(ChosenRun, DayWithoutChambersGivesOnePageWithHeaderAndFooterOnly) {
    const auto document = produce(report_, {{}, {}, ChamberFixture::kDay.addDays(1)});
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_TRUE(findText(document->page(0), QStringLiteral("Mapeamento de Câmaras de Resfriamento")));
    EXPECT_TRUE(findText(document->page(0), QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(findText(document->page(0), QStringLiteral("Legenda")));
}

TEST_F(ChosenRun, EmptySummaryPrintsNoSummaryPage) {
    // SC has no classification: chamber 2 gets its section, the summary has no row.
    const auto document = produce(report_, {{}, {"SC"}});
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_TRUE(findText(document->page(0), QStringLiteral("2 - Câmara Dois")));
    EXPECT_FALSE(findText(document->page(0), QStringLiteral("Legenda")));
}

TEST_F(ChosenRun, BadChamberLineStopsTheRunBeforeAnyDataSetOpens) {
    EXPECT_THROW(
        {
            try {
                report_.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {"101", "103 "}, {"MI"});
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "'103 ' is not a valid integer value");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_FALSE(report_.dataSources().cds_Relatorio->active());
    EXPECT_EQ(report_.listaProcedenciaFiltro(), QStringLiteral("MI"));  // key 3 was already rewritten
}

} // namespace
} // namespace vorda::camara::test
