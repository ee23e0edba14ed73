// Layout of small synthetic reports, checked on the generated page list.
#include "report/report.h"
#include "report/layout/display_format.h"
#include "report/layout/qt_font.h"
#include "report/report_error.h"
#include "report_fixture.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <map>

namespace vorda::report::test {
namespace {

constexpr double kTolerance = 1e-6;

QVector<QVector<QVariant>> numberedRows(int count, const QString& prefix = QStringLiteral("R")) {
    QVector<QVector<QVariant>> rows;
    for (int i = 1; i <= count; ++i) rows.append({prefix + QString::number(i)});
    return rows;
}

DataField& addField(Band& band, const QString& name, Pipeline* pipeline, const QString& field, double left,
                    double top, double width, double height) {
    auto& element = band.add<DataField>(name);
    element.setData(pipeline, field);
    element.setGeometry(left, top, width, height);
    return element;
}

// A4 with 10 mm margins; a 20 mm page header and a 10 mm page footer that
// prints the page number and count: the body runs from 30 to 277 mm.
void frame(Report& report) {
    report.pageSetup().margins = QMarginsF(10, 10, 10, 10);
    report.header().setHeight(20);
    auto& title = report.header().add<Text>(QStringLiteral("HeaderText"));
    title.setCaption(QStringLiteral("HEADER"));
    title.setGeometry(0, 0, 100, 5);
    report.footer().setHeight(10);
    auto& pageNo = report.footer().add<SystemValue>(QStringLiteral("PageNo"));
    pageNo.setKind(SystemValue::Kind::PageNumberOfCount);
    pageNo.setGeometry(150, 1, 40, 4);
}

constexpr double kBodyTop = 30;
constexpr double kFooterTop = 277;

// Every item of the body lies above the page footer.
void expectFooterClear(const Document& doc) {
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& item : doc.page(p).items) {
            const QRectF r = itemRect(item);
            if (r.top() >= kFooterTop - kTolerance) continue;  // the footer's own items
            EXPECT_LE(r.bottom(), kFooterTop + kTolerance) << "page " << p + 1 << " item at " << r.top();
        }
    }
}

TEST(Generator, DetailRowsBreakPagesAboveTheFooterAndPagesCountThemselves) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N")}, numberedRows(60));
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), &rows.pipeline, QStringLiteral("N"), 0, 0, 30, 5);

    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);  // 24 rows of 10 mm fit in 247 mm
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R24")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R25")), 1);
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("R25"))->rect.top(), kBodyTop, kTolerance);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R60")), 2);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(findText(doc->page(p), QStringLiteral("HEADER")));
        EXPECT_TRUE(findText(doc->page(p), QStringLiteral("Página %1 de 3").arg(p + 1)));
    }
    EXPECT_NEAR(findText(doc->page(0), QStringLiteral("Página 1 de 3"))->rect.top(), kFooterTop + 1, kTolerance);
    expectFooterClear(*doc);
}

TEST(Generator, GroupsStartNewPagesAndReprintTheirHeaderOnContinuationPages) {
    QVector<QVector<QVariant>> data;
    for (int i = 1; i <= 40; ++i) data.append({QStringLiteral("A"), QStringLiteral("a%1").arg(i)});
    for (int i = 1; i <= 3; ++i) data.append({QStringLiteral("B"), QStringLiteral("b%1").arg(i)});
    Table rows(QStringLiteral("rows"), {QStringLiteral("G"), QStringLiteral("N")}, data);
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    Group& group = report.addGroup(QStringLiteral("byG"), QStringLiteral("G"));
    group.setNewPage(true);
    group.setReprintHeaderOnNewPage(true);
    group.header().setHeight(15);
    int headerPrints = 0;
    group.header().setBeforePrint([&](Band&) { ++headerPrints; });
    addField(group.header(), QStringLiteral("G"), &rows.pipeline, QStringLiteral("G"), 0, 0, 30, 5);
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), &rows.pipeline, QStringLiteral("N"), 0, 0, 30, 5);
    auto& pageGroup = report.header().add<Text>(QStringLiteral("PageGroup"));
    pageGroup.setGeometry(100, 0, 50, 5);
    report.header().setBeforePrint([&](Band&) {
        pageGroup.setCaption(QStringLiteral("page of ") + rows.pipeline.fieldValue(QStringLiteral("G")).toString());
    });

    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);
    // The page a group starts on shows that group's row in its page header.
    EXPECT_TRUE(findText(doc->page(1), QStringLiteral("page of A")));
    EXPECT_TRUE(findText(doc->page(2), QStringLiteral("page of B")));
    // Page 1: header A, then 23 rows; page 2: header A again, the remaining 17; page 3: group B.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("a23")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("a24")), 1);
    ASSERT_TRUE(findText(doc->page(1), QStringLiteral("A")));
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("A"))->rect.top(), kBodyTop, kTolerance);
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("a24"))->rect.top(), kBodyTop + 15, kTolerance);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("B")), 2);
    EXPECT_EQ(headerPrints, 3);
    expectFooterClear(*doc);

    // The outline has a node per page and one per group.
    int groupNodes = 0;
    for (const OutlineNode& node : doc->outline()) groupNodes += node.level == 1;
    EXPECT_EQ(groupNodes, 2);
    EXPECT_EQ(doc->outline().size(), 5u);
}

// A main report whose only detail row holds a subreport across the page.
struct SubReportFixture {
    SubReportFixture(const QVector<QVector<QVariant>>& childRows, const QStringList& columns)
        : one(QStringLiteral("one"), {QStringLiteral("X")}, {{1}}), child(QStringLiteral("child"), columns, childRows) {
        report.pageSetup().margins = QMarginsF(10, 10, 10, 10);  // body 10 to 287 mm
        report.setDataPipeline(&one.pipeline);
        report.detail().setHeight(5);
        report.detail().setGrowsWithContent(true);
        sub = &report.detail().add<SubReport>(QStringLiteral("sub"));
        sub->setGeometry(0, 0, 190, 5);
        sub->report().setDataPipeline(&child.pipeline);
    }
    ChildReport& body() { return sub->report(); }

    Table one;
    Table child;
    Report report{QStringLiteral("rel")};
    SubReport* sub = nullptr;
};

TEST(Generator, AColumnHeaderNeverStandsAloneAtTheFootOfAPage) {
    SubReportFixture f(numberedRows(3), {QStringLiteral("N")});
    f.report.title().setHeight(270);  // leaves 7 mm: room for the heading, not for a row under it
    ChildReport& body = f.body();
    body.columnHeader().setHeight(5);
    auto& heading = body.columnHeader().add<Text>(QStringLiteral("Heading"));
    heading.setCaption(QStringLiteral("HEAD"));
    heading.setGeometry(0, 0, 30, 4);
    body.detail().setHeight(4);
    addField(body.detail(), QStringLiteral("N"), &f.child.pipeline, QStringLiteral("N"), 0, 0, 30, 4);

    const auto doc = f.report.generate();
    EXPECT_EQ(pageOf(*doc, QStringLiteral("HEAD")), 1);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R1")), 1);
}

TEST(Generator, SubreportColumnsFillDownThenAcross) {
    SubReportFixture f(numberedRows(60), {QStringLiteral("N")});
    f.body().setColumns({0, 100}, 90, ReportBody::ColumnOrder::DownThenAcross);
    f.body().columnHeader().setHeight(8);
    auto& heading = f.body().columnHeader().add<Text>(QStringLiteral("heading"));
    heading.setCaption(QStringLiteral("Cab"));
    heading.setGeometry(0, 0, 20, 5);
    f.body().detail().setHeight(10);
    addField(f.body().detail(), QStringLiteral("N"), &f.child.pipeline, QStringLiteral("N"), 0, 0, 20, 5);

    const auto doc = f.report.generate();
    ASSERT_EQ(doc->pageCount(), 2);  // 26 rows a column below an 8 mm heading
    const auto at = [&](const QString& text) {
        const int page = pageOf(*doc, text);
        const TextItem* item = findText(doc->page(page), text);
        return std::tuple{page, item->rect.left(), item->rect.top()};
    };
    EXPECT_EQ(at(QStringLiteral("R1")), std::tuple(0, 10.0, 18.0));
    EXPECT_EQ(at(QStringLiteral("R26")), std::tuple(0, 10.0, 268.0));
    EXPECT_EQ(at(QStringLiteral("R27")), std::tuple(0, 110.0, 18.0));
    EXPECT_EQ(at(QStringLiteral("R53")), std::tuple(1, 10.0, 18.0));
    int headings = 0;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const TextItem* t : textsOf(doc->page(p))) headings += t->text == QStringLiteral("Cab");
    EXPECT_EQ(headings, 3);  // the top of every column used
}

TEST(Generator, SubreportColumnsFillAcrossThenDownAndTheBandGrowsPushingWhatFollows) {
    SubReportFixture f(numberedRows(10), {QStringLiteral("N")});
    std::vector<double> lefts;
    for (int c = 0; c < 8; ++c) lefts.push_back(20.0 * c);
    f.body().setColumns(lefts, 18, ReportBody::ColumnOrder::AcrossThenDown);
    f.body().detail().setHeight(5);
    addField(f.body().detail(), QStringLiteral("N"), &f.child.pipeline, QStringLiteral("N"), 0, 0, 18, 4);
    auto& frameBox = f.report.detail().add<Box>(QStringLiteral("frame"));
    frameBox.setGeometry(0, 0, 190, 5);
    frameBox.setParentHeight(true);
    f.report.summary().setHeight(5);
    auto& after = f.report.summary().add<Text>(QStringLiteral("after"));
    after.setCaption(QStringLiteral("AFTER"));
    after.setGeometry(0, 0, 20, 4);

    const auto doc = f.report.generate();
    const Page& page = doc->page(0);
    for (int i = 0; i < 10; ++i) {
        const TextItem* item = findText(page, QStringLiteral("R%1").arg(i + 1));
        ASSERT_TRUE(item);
        EXPECT_NEAR(item->rect.left(), 10 + 20.0 * (i % 8), kTolerance);
        EXPECT_NEAR(item->rect.top(), 10 + 5.0 * (i / 8), kTolerance);
    }
    // Two lines of 5 mm: the band grew to 10 mm, its full-height box with it, and the summary follows.
    EXPECT_NEAR(findText(page, QStringLiteral("AFTER"))->rect.top(), 20, kTolerance);
    const BoxItem* box = nullptr;
    for (const PageItem& item : page.items)
        if (const auto* b = std::get_if<BoxItem>(&item)) box = b;
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->rect.height(), 10, kTolerance);
}

// Lots of carcasses: a group per lot kept together, its footer counting the lot.
struct LotFixture : SubReportFixture {
    explicit LotFixture(const std::vector<int>& lotSizes) : SubReportFixture(rowsFor(lotSizes), {QStringLiteral("LOT"), QStringLiteral("N")}) {
        body().setColumns({0, 100}, 90, ReportBody::ColumnOrder::DownThenAcross);
        Group& lot = body().addGroup(QStringLiteral("lot"), QStringLiteral("LOT"));
        lot.setKeepTogether(true);
        body().detail().setHeight(10);
        addField(body().detail(), QStringLiteral("N"), &child.pipeline, QStringLiteral("N"), 0, 0, 20, 5);
        lot.footer().setHeight(5);
        auto& count = lot.footer().add<Calculation>(QStringLiteral("count"));
        count.setData(&child.pipeline, QStringLiteral("N"));
        count.setKind(Calculation::Kind::Count);
        count.setResetGroup(&lot);
        count.setDisplayFormat(QStringLiteral("\"TOTAL \"#,0"));
        count.setGeometry(0, 0, 40, 4);
    }
    static QVector<QVector<QVariant>> rowsFor(const std::vector<int>& sizes) {
        QVector<QVector<QVariant>> rows;
        for (std::size_t lot = 0; lot < sizes.size(); ++lot)
            for (int i = 1; i <= sizes[lot]; ++i)
                rows.append({static_cast<int>(lot + 1), QStringLiteral("L%1-%2").arg(lot + 1).arg(i)});
        return rows;
    }
};

TEST(Generator, KeepTogetherMovesALotToTheNextColumnAndPageAndSplitsOneTallerThanAColumn) {
    // Columns hold 277 mm: lot 1 ends at 215; lot 2 (85 mm) moves to column 2;
    // lot 3 (255 mm) no longer fits there and moves to page 2; lot 4 (405 mm)
    // moves to page 2's second column and runs on over the next columns.
    LotFixture f({20, 8, 25, 40});
    const auto doc = f.report.generate();

    const auto place = [&](const QString& text) {
        const int page = pageOf(*doc, text);
        EXPECT_GE(page, 0) << text.toStdString();
        const TextItem* item = findText(doc->page(page), text);
        return std::tuple{page, item->rect.left(), item->rect.top()};
    };
    EXPECT_EQ(place(QStringLiteral("L1-20")), std::tuple(0, 10.0, 200.0));
    EXPECT_EQ(place(QStringLiteral("L2-1")), std::tuple(0, 110.0, 10.0));
    EXPECT_EQ(place(QStringLiteral("L3-1")), std::tuple(1, 10.0, 10.0));
    EXPECT_EQ(place(QStringLiteral("L4-1")), std::tuple(1, 110.0, 10.0));
    EXPECT_EQ(place(QStringLiteral("L4-28")), std::tuple(2, 10.0, 10.0));

    // Every row printed once; each lot's count restarts (nothing counted twice by a move).
    std::map<QString, int> seen;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const TextItem* t : textsOf(doc->page(p))) ++seen[t->text];
    for (int lot = 1; lot <= 4; ++lot)
        for (int i = 1; i <= (std::vector<int>{20, 8, 25, 40})[lot - 1]; ++i)
            EXPECT_EQ(seen[QStringLiteral("L%1-%2").arg(lot).arg(i)], 1);
    EXPECT_EQ(seen[QStringLiteral("TOTAL 20")], 1);
    EXPECT_EQ(seen[QStringLiteral("TOTAL 8")], 1);
    EXPECT_EQ(seen[QStringLiteral("TOTAL 25")], 1);
    EXPECT_EQ(seen[QStringLiteral("TOTAL 40")], 1);
}

TEST(Generator, ALotMovedToAColumnThatAlsoStartsPartWayDownIsCheckedAgain) {
    // The list starts 160 mm down: 127 mm a column there, 277 on a fresh page.
    // Lot 1 (105 mm) leaves 22; lot 2 (145 mm) fits neither column of page 1
    // and moves whole to page 2 instead of splitting in page 1's second column.
    LotFixture f({10, 14});
    f.report.title().setHeight(150);
    const auto doc = f.report.generate();
    const auto place = [&](const QString& text) {
        const int page = pageOf(*doc, text);
        EXPECT_GE(page, 0) << text.toStdString();
        const TextItem* item = page >= 0 ? findText(doc->page(page), text) : nullptr;
        return item ? std::tuple{page, item->rect.left(), item->rect.top()} : std::tuple{-1, 0.0, 0.0};
    };
    EXPECT_EQ(place(QStringLiteral("L1-1")), std::tuple(0, 10.0, 160.0));
    EXPECT_EQ(place(QStringLiteral("L2-1")), std::tuple(1, 10.0, 10.0));
    EXPECT_EQ(place(QStringLiteral("L2-14")), std::tuple(1, 10.0, 140.0));
    EXPECT_EQ(place(QStringLiteral("TOTAL 14")), std::tuple(1, 10.0, 150.0));
    EXPECT_EQ(doc->pageCount(), 2);
}

TEST(Generator, ALotTallerThanAnyColumnRunsOnFromTheColumnItMovedTo) {
    // Lot 1 (205 mm) leaves 72 mm of page 1's first column; lot 2 (305 mm)
    // is taller than any column. Its list stands as high as on a new page
    // (straight under the page header, or under a group header that every
    // page repeats), so it starts in page 1's second column and runs on,
    // leaving no empty column behind.
    for (const bool underRepeatedHeader : {false, true}) {
        SCOPED_TRACE(underRepeatedHeader ? "under a repeated group header" : "at the top of the page");
        LotFixture f({20, 30});
        double listTop = 10;
        if (underRepeatedHeader) {
            Group& group = f.report.addGroup(QStringLiteral("byX"), QStringLiteral("X"));
            group.setReprintHeaderOnNewPage(true);
            group.header().setHeight(20);
            listTop = 30;
        }
        const auto doc = f.report.generate();
        const auto place = [&](const QString& text) {
            const int page = pageOf(*doc, text);
            const TextItem* item = page >= 0 ? findText(doc->page(page), text) : nullptr;
            return item ? std::tuple{page, item->rect.left(), item->rect.top()} : std::tuple{-1, 0.0, 0.0};
        };
        EXPECT_EQ(place(QStringLiteral("L2-1")), std::tuple(0, 110.0, listTop));
        // Page 2 goes on with the rest of the lot at the top of its first column.
        const int rowsInColumn = static_cast<int>((287 - listTop) / 10);
        EXPECT_EQ(place(QStringLiteral("L2-%1").arg(rowsInColumn + 1)), std::tuple(1, 10.0, listTop));
        EXPECT_EQ(doc->pageCount(), 2);
    }
}

TEST(Generator, AGroupHeaderWithAListLongerThanAPageStillPrints) {
    // A chamber header whose lots (600, eight a line of 4 mm: 300 mm) outgrow
    // the 247 mm body. The lots run on over the pages where the group begins;
    // the header repeated on continuation pages stops at half the body, so
    // its 30 rows of 10 mm still print, each once and in order.
    QVector<QVector<QVariant>> lotRows;
    for (int i = 1; i <= 600; ++i) lotRows.append({QStringLiteral("lot%1").arg(i)});
    Table lots(QStringLiteral("lots"), {QStringLiteral("LOT")}, lotRows);
    QVector<QVector<QVariant>> detailRows;
    for (int i = 1; i <= 30; ++i) detailRows.append({QStringLiteral("A"), QStringLiteral("row%1").arg(i)});
    Table rows(QStringLiteral("rows"), {QStringLiteral("G"), QStringLiteral("N")}, detailRows);
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    Group& group = report.addGroup(QStringLiteral("byG"), QStringLiteral("G"));
    group.setNewPage(true);
    group.setReprintHeaderOnNewPage(true);
    group.header().setHeight(10);
    group.header().setGrowsWithContent(true);
    auto& sub = group.header().add<SubReport>(QStringLiteral("lots"));
    sub.setGeometry(0, 5, 160, 4);
    std::vector<double> lefts;
    for (int c = 0; c < 8; ++c) lefts.push_back(20.0 * c);
    sub.report().setColumns(lefts, 18, ReportBody::ColumnOrder::AcrossThenDown);
    sub.report().setDataPipeline(&lots.pipeline);
    sub.report().detail().setHeight(4);
    addField(sub.report().detail(), QStringLiteral("LOT"), &lots.pipeline, QStringLiteral("LOT"), 0, 0, 18, 4);
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), &rows.pipeline, QStringLiteral("N"), 0, 0, 30, 5);

    const auto doc = report.generate();
    // Every lot where the group begins: 61 lines on page 1, the rest on page 2.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("lot1")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("lot600")), 1);
    int previousPage = 0;
    for (int i = 1; i <= 30; ++i) {
        const QString row = QStringLiteral("row%1").arg(i);
        int seen = 0;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const TextItem* t : textsOf(doc->page(p))) seen += t->text == row;
        EXPECT_EQ(seen, 1) << row.toStdString();
        EXPECT_GE(pageOf(*doc, row), previousPage);
        previousPage = pageOf(*doc, row);
    }
    // A continuation page: the repeated header stops at half the body, the rows follow it.
    ASSERT_GT(doc->pageCount(), 2);
    const Page& continuation = doc->page(doc->pageCount() - 1);
    EXPECT_TRUE(findText(continuation, QStringLiteral("lot1")));
    EXPECT_FALSE(findText(continuation, QStringLiteral("lot600")));
    double lowestLot = 0;
    double firstRow = 1e9;
    for (const TextItem* t : textsOf(continuation)) {
        if (t->text.startsWith(QStringLiteral("lot"))) lowestLot = std::max(lowestLot, t->rect.bottom());
        if (t->text.startsWith(QStringLiteral("row"))) firstRow = std::min(firstRow, t->rect.top());
    }
    EXPECT_LE(lowestLot, kBodyTop + (kFooterTop - kBodyTop) / 2 + kTolerance);
    EXPECT_GE(firstRow, lowestLot - kTolerance);
    expectFooterClear(*doc);
}

// Every item of every page, as text.
QStringList itemsOf(const Document& doc) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& item : doc.page(p).items) {
            const QRectF r = itemRect(item);
            QString line = QStringLiteral("%1 %2 %3,%4 %5x%6").arg(p).arg(item.index()).arg(r.left()).arg(r.top())
                               .arg(r.width()).arg(r.height());
            if (const auto* text = std::get_if<TextItem>(&item)) line += QStringLiteral(" ") + text->text;
            if (const auto* box = std::get_if<BoxItem>(&item)) line += QStringLiteral(" ") + box->fill.name();
            out << line;
        }
    }
    return out;
}

TEST(Generator, TheSameTemplateLaidOutTwiceGivesTheSamePages) {
    // Lots kept together (attempts undone and redone) with a count per lot.
    LotFixture f({20, 8, 25, 40});
    const auto first = f.report.generate();
    const auto second = f.report.generate();
    const QStringList items = itemsOf(*first);
    EXPECT_TRUE(items.filter(QStringLiteral("TOTAL 40")).size() == 1);
    EXPECT_EQ(items, itemsOf(*second));
}

TEST(Generator, AHeaderHandlerMayReopenTheChildDataWhileItsListRunsOn) {
    // Like the chamber header: it re-reads the carcass list before it prints, also
    // when it repeats on a continuation page, and the list goes on where it stopped.
    QVector<QVector<QVariant>> carcasses;
    for (int i = 1; i <= 60; ++i) carcasses.append({60, QStringLiteral("C%1").arg(i)});
    Table chambers(QStringLiteral("chambers"), {QStringLiteral("CAMARA")}, {{QStringLiteral("Câmara 1")}});
    Table list(QStringLiteral("list"), {QStringLiteral("TOTAL"), QStringLiteral("N")}, carcasses);
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&chambers.pipeline);
    Group& chamber = report.addGroup(QStringLiteral("chamber"), QStringLiteral("CAMARA"));
    chamber.setReprintHeaderOnNewPage(true);
    chamber.header().setHeight(10);
    int reopened = 0;
    chamber.header().setBeforePrint([&](Band&) {
        list.dataSet.close();
        list.dataSet.openWith(resultOf({QStringLiteral("TOTAL"), QStringLiteral("N")}, carcasses));
        ++reopened;
    });
    auto& total = addField(chamber.header(), QStringLiteral("total"), &list.pipeline, QStringLiteral("TOTAL"), 100, 0, 20, 4);
    total.setDisplayFormat(QStringLiteral("\"Total: \"0"));
    report.detail().setHeight(5);
    report.detail().setGrowsWithContent(true);
    auto& sub = report.detail().add<SubReport>(QStringLiteral("sub"));
    sub.setGeometry(0, 0, 190, 5);
    sub.report().setDataPipeline(&list.pipeline);
    sub.report().detail().setHeight(10);
    addField(sub.report().detail(), QStringLiteral("N"), &list.pipeline, QStringLiteral("N"), 0, 0, 20, 5);

    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);  // 23 rows below the 10 mm header per page
    EXPECT_EQ(reopened, 3);
    std::vector<QString> order;
    for (int p = 0; p < doc->pageCount(); ++p) {
        EXPECT_TRUE(findText(doc->page(p), QStringLiteral("Total: 60")));
        for (const TextItem* t : textsOf(doc->page(p)))
            if (t->text.startsWith(u'C')) order.push_back(t->text);
    }
    ASSERT_EQ(order.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(order[i], QStringLiteral("C%1").arg(i + 1));
    EXPECT_EQ(pageOf(*doc, QStringLiteral("C24")), 1);
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("C24"))->rect.top(), kBodyTop + 10, kTolerance);
    expectFooterClear(*doc);
}

TEST(Generator, BeforePrintHandlersChangeElementsRowByRow) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("FLAG"), QStringLiteral("STATUS")},
               {{0, QStringLiteral("ok")}, {1, QStringLiteral("bad")}, {0, QStringLiteral("fine")}});
    Report report(QStringLiteral("rel"));
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(5);
    auto& cell = report.detail().add<Box>(QStringLiteral("cell"));
    cell.setGeometry(0, 0, 40, 5);
    auto& status = addField(report.detail(), QStringLiteral("status"), &rows.pipeline, QStringLiteral("STATUS"), 0, 0, 40, 4);
    auto& mark = report.detail().add<Text>(QStringLiteral("mark"));
    mark.setGeometry(50, 0, 10, 4);
    mark.setCaption(QStringLiteral("!"));
    report.detail().setBeforePrint([&](Band&) {
        const bool flagged = rows.pipeline.fieldValue(QStringLiteral("FLAG")).toInt() == 1;
        cell.setFillColor(flagged ? QColor(255, 0, 0) : QColor(Qt::white));
        status.setColor(flagged ? QColor(Qt::white) : QColor(Qt::black));
        mark.setVisible(flagged);
    });

    const auto doc = report.generate();
    const Page& page = doc->page(0);
    std::vector<QColor> fills;
    for (const PageItem& item : page.items)
        if (const auto* box = std::get_if<BoxItem>(&item)) fills.push_back(box->fill);
    EXPECT_EQ(fills, (std::vector<QColor>{Qt::white, QColor(255, 0, 0), Qt::white}));
    EXPECT_EQ(doc->font(findText(page, QStringLiteral("ok"))->font).color, QColor(Qt::black));
    EXPECT_EQ(doc->font(findText(page, QStringLiteral("bad"))->font).color, QColor(Qt::white));
    EXPECT_EQ(doc->font(findText(page, QStringLiteral("fine"))->font).color, QColor(Qt::black));
    int marks = 0;
    for (const TextItem* t : textsOf(page)) marks += t->text == QStringLiteral("!");
    EXPECT_EQ(marks, 1);
}

TEST(Generator, WrappedTextGrowsItsBandAndPushesTheNextOne) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("T")},
               {{QStringLiteral("palavra ").repeated(40).trimmed()}, {QStringLiteral("curto")}});
    Report report(QStringLiteral("rel"));
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(5);
    report.detail().setGrowsWithContent(true);
    auto& text = addField(report.detail(), QStringLiteral("T"), &rows.pipeline, QStringLiteral("T"), 0, 0, 40, 4);
    text.setWordWrap(true);
    text.setFontSize(8);

    const auto doc = report.generate();
    const TextItem* longText = textsOf(doc->page(0))[0];
    EXPECT_GT(longText->rect.height(), 20);  // some ten lines of 8 pt
    EXPECT_NEAR(findText(doc->page(0), QStringLiteral("curto"))->rect.top(), longText->rect.bottom(), kTolerance);
}

TEST(Generator, SummaryStartsOnANewPageAndAKeptTogetherSubreportMovesWhole) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N")}, numberedRows(20));
    Table summary(QStringLiteral("summary"), {QStringLiteral("S")}, numberedRows(30, QStringLiteral("S")));
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), &rows.pipeline, QStringLiteral("N"), 0, 0, 20, 5);
    report.summary().setHeight(10);
    report.summary().setNewPage(true);
    report.summary().setGrowsWithContent(true);
    auto& heading = report.summary().add<Text>(QStringLiteral("heading"));
    heading.setCaption(QStringLiteral("RESUMO"));
    heading.setGeometry(0, 0, 40, 5);
    // A table of 30 rows of 5 mm (150 mm), then a kept-together legend of 20 rows (100 mm).
    auto& table = report.summary().add<SubReport>(QStringLiteral("table"));
    table.setGeometry(0, 5, 190, 5);
    table.report().setDataPipeline(&summary.pipeline);
    table.report().detail().setHeight(5);
    addField(table.report().detail(), QStringLiteral("S"), &summary.pipeline, QStringLiteral("S"), 0, 0, 20, 4);
    table.report().summary().setHeight(5);
    table.report().summary().setGrowsWithContent(true);
    auto& legend = table.report().summary().add<SubReport>(QStringLiteral("legend"));
    legend.setGeometry(0, 5, 190, 5);
    legend.setKeepTogether(true);
    Table letters(QStringLiteral("letters"), {QStringLiteral("L")}, numberedRows(20, QStringLiteral("Letra ")));
    legend.report().setDataPipeline(&letters.pipeline);
    legend.report().detail().setHeight(5);
    addField(legend.report().detail(), QStringLiteral("L"), &letters.pipeline, QStringLiteral("L"), 0, 0, 30, 4);

    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R20")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("RESUMO")), 1);
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("RESUMO"))->rect.top(), kBodyTop, kTolerance);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("S30")), 1);
    // 30 + 5 + 150 + 5 = 190 mm used of 247: the 100 mm legend does not fit and moves whole.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Letra 1")), 2);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Letra 20")), 2);
    EXPECT_NEAR(findText(doc->page(2), QStringLiteral("Letra 1"))->rect.top(), kBodyTop, kTolerance);
    expectFooterClear(*doc);
}

TEST(Generator, EmptyMainDataGivesOneFramedPage) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N")}, {});
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), &rows.pipeline, QStringLiteral("N"), 0, 0, 20, 5);
    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(findText(doc->page(0), QStringLiteral("HEADER")));
    EXPECT_TRUE(findText(doc->page(0), QStringLiteral("Página 1 de 1")));
}

TEST(Generator, ABandTallerThanAPageIsAClearError) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N")}, numberedRows(2));
    Report report(QStringLiteral("rel"));
    frame(report);
    report.setDataPipeline(&rows.pipeline);
    report.detail().setObjectName(QStringLiteral("ppDetailBand9"));
    report.detail().setHeight(300);
    try {
        report.generate();
        FAIL() << "no error";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ppDetailBand9")));
    }
}

TEST(Generator, CalculationsSumPerReportAndCountPerGroup) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("G"), QStringLiteral("V")},
               {{1, 10}, {1, 5}, {2, 7}, {2, QVariant()}, {2, 1}});
    Report report(QStringLiteral("rel"));
    report.setDataPipeline(&rows.pipeline);
    Group& group = report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
    group.footer().setHeight(5);
    auto& count = group.footer().add<Calculation>(QStringLiteral("count"));
    count.setData(&rows.pipeline, QStringLiteral("V"));
    count.setResetGroup(&group);
    count.setDisplayFormat(QStringLiteral("\"n=\"0"));
    count.setGeometry(0, 0, 20, 4);
    report.summary().setHeight(5);
    auto& sum = report.summary().add<Calculation>(QStringLiteral("sum"));
    sum.setData(&rows.pipeline, QStringLiteral("V"));
    sum.setKind(Calculation::Kind::Sum);
    sum.setGeometry(0, 0, 20, 4);

    const auto doc = report.generate();
    std::vector<QString> texts;
    for (const TextItem* t : textsOf(doc->page(0))) texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("n=2"), QStringLiteral("n=2"), QStringLiteral("23")}));
}

// A number is never printed in part: one wider than its box prints whole in
// a smaller font on the designed baseline. A number that fits, and a text,
// keep the designed font (a text is cut at its box as before).
TEST(Generator, ANumberWiderThanItsBoxShrinksToFitOnTheDesignedBaseline) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N"), QStringLiteral("T")},
               {{7, QStringLiteral("abcdefgh")}, {100, QStringLiteral("cd")}, {1234567, QStringLiteral("ef")}});
    Report report(QStringLiteral("rel"));
    report.setDataPipeline(&rows.pipeline);
    report.detail().setHeight(4);
    for (const char* field : {"N", "T"}) {
        auto& element = addField(report.detail(), QLatin1String(field), &rows.pipeline, QLatin1String(field),
                                 field[0] == 'N' ? 10 : 20, 0.265, 3.175, 3.429);
        element.setFontSize(7);
        element.setAlignment(Alignment::Right);
    }
    report.summary().setHeight(4);
    auto& sum = report.summary().add<Calculation>(QStringLiteral("sum"));
    sum.setData(&rows.pipeline, QStringLiteral("N"));
    sum.setKind(Calculation::Kind::Sum);
    sum.setDisplayFormat(QStringLiteral("#,0;-#,0"));
    sum.setFontSize(7);
    sum.setGeometry(10, 0.265, 6, 3.429);

    const auto doc = report.generate();
    const Font designed = [] { Font f; f.size = 7; return f; }();
    const double designedAscent = QFontMetricsF(toQFont(designed)).ascent() / kTextUnitsPerMm;
    const struct {
        const char* name;
        QString text;
        double rowTop;
        bool shrinks;
    } cases[] = {
        {"one digit fits", QStringLiteral("7"), 0.265, false},
        {"a text is not a number", QStringLiteral("abcdefgh"), 0.265, false},
        {"three digits", QStringLiteral("100"), 4.265, true},
        {"seven digits", QStringLiteral("1234567"), 8.265, true},
        {"a sum with grouping", formatValue(1234674, QStringLiteral("#,0;-#,0"), false), 12.265, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextItem* item = findText(doc->page(0), c.text);
        ASSERT_NE(item, nullptr);
        const Font& font = doc->font(item->font);
        const QFontMetricsF metrics(toQFont(font));
        const double top = report.pageSetup().margins.top() + c.rowTop;
        EXPECT_NEAR(item->rect.top() + metrics.ascent() / kTextUnitsPerMm, top + designedAscent, 0.01);
        EXPECT_LE(item->rect.bottom(), top + 3.429 + kTolerance);
        if (c.shrinks) {
            EXPECT_LT(font.size, 7);
            EXPECT_GT(font.size, 2);
            EXPECT_LE(metrics.horizontalAdvance(c.text) / kTextUnitsPerMm, item->rect.width());
        } else {
            EXPECT_EQ(font.size, 7);
        }
    }
}

} // namespace
} // namespace vorda::report::test
