// The viewer's paging, aids and printing on a generated report.
#include "report/viewer/page_view.h"
#include "report/output/printer_output.h"
#include "report/report.h"
#include "report/viewer/outline_model.h"
#include "report/viewer/viewer.h"
#include "report_fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vorda::report::test {
namespace {

// Four rows grouped on column G, with each group starting a new page, so a print gives three
// pages: Câmara 1 holds um and dois, Câmara 2 holds três, and Câmara 3 holds quatro. The group
// header prints G and the detail band prints N.
struct GroupedReport {
    GroupedReport()
        : rows(QStringLiteral("rows"), {QStringLiteral("G"), QStringLiteral("N")},
               {{QStringLiteral("Câmara 1"), QStringLiteral("um")},
                {QStringLiteral("Câmara 1"), QStringLiteral("dois")},
                {QStringLiteral("Câmara 2"), QStringLiteral("três")},
                {QStringLiteral("Câmara 3"), QStringLiteral("quatro")}}) {
        report.setDataPipeline(&rows.pipeline);
        Group& group = report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
        // The page break per group is what makes one page per chamber, the three pages the tests
        // below count on.
        group.setNewPage(true);
        group.header().setHeight(10);
        auto& header = group.header().add<DataField>(QStringLiteral("G"));
        header.setData(&rows.pipeline, QStringLiteral("G"));
        header.setGeometry(0, 0, 60, 5);
        report.detail().setHeight(10);
        auto& field = report.detail().add<DataField>(QStringLiteral("N"));
        field.setData(&rows.pipeline, QStringLiteral("N"));
        field.setGeometry(0, 0, 60, 5);
    }
    // Declared before report, so it is built first and destroyed last; the report and its fields
    // are given pointers into rows.pipeline.
    Table rows;
    Report report{QStringLiteral("rel")};
};

// The captions of an outline's entries under `parent`, in order.
QStringList captionsUnder(const QAbstractItemModel& outline, const QModelIndex& parent = {}) {
    QStringList captions;
    // An invalid parent lists the top-level entries, and an entry with no children gives an empty
    // list.
    for (int row = 0; row < outline.rowCount(parent); ++row) captions << outline.index(row, 0, parent).data().toString();
    return captions;
}

TEST(Viewer, PagesThroughTheReportAndIgnoresPagesOutsideIt) {
    GroupedReport fixture;
    Viewer viewer;
    viewer.setReport(&fixture.report);
    int pageChanges = 0;
    // Connected before printing, so the signal for the first page, shown while the report prints,
    // is counted too.
    QObject::connect(&viewer, &Viewer::OnPageChange, [&] { ++pageChanges; });
    fixture.report.PrintToDevices();
    ASSERT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 3"));
    viewer.NextPage();
    viewer.NextPage();
    viewer.NextPage();  // already the last
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    // Pages 0 and 4 lie outside 1 to 3, so both calls leave page 3 shown and emit no page change.
    viewer.GotoPage(0);
    viewer.GotoPage(4);
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.FirstPage();
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(pageChanges, 4);  // the first page shown, two steps forward, back to the first
}

TEST(Viewer, OutlineThumbnailsAndSearchLeadToPages) {
    GroupedReport fixture;
    Viewer viewer;
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();

    const QAbstractItemModel& outline = *viewer.outlineView()->model();
    EXPECT_EQ(captionsUnder(outline), (QStringList{"Página 1", "Página 2", "Página 3"}));
    // Group header captions become child entries of the page where the group starts; page 2 holds
    // only Câmara 2.
    EXPECT_EQ(captionsUnder(outline, outline.index(1, 0)), QStringList{"Câmara 2"});
    viewer.resize(900, 500);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // The click needs the window shown and exposed, or visualRect would not give a real position
    // in the viewport.
    QTest::mouseClick(viewer.outlineView()->viewport(), Qt::LeftButton, {},
                      viewer.outlineView()->visualRect(outline.index(2, 0)).center());
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.FirstPage();
    EXPECT_EQ(viewer.thumbnailList()->model()->rowCount(), 3);
    // The list has one thumbnail per page, and page 3 already has its picture.
    EXPECT_FALSE(viewer.thumbnailList()->model()->index(2, 0).data(Qt::DecorationRole).isNull());

    // "quatro" is found in capitals, so the search ignores case.
    EXPECT_TRUE(viewer.findText(QStringLiteral("QUATRO")));
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    // The three group headers match. The first hit in page order is on page 1, even though page 3
    // was showing, and findNext then moves to the hit on page 2.
    EXPECT_TRUE(viewer.findText(QStringLiteral("câmara")));
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Ocorrência 1 de 3"));
    viewer.findNext();
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Ocorrência 2 de 3"));
    EXPECT_FALSE(viewer.findText(QStringLiteral("cinco")));
}

// An entry wider than the side panel is scrolled to, not cut.
TEST(Viewer, AnOutlineEntryWiderThanThePanelIsShownWhole) {
    GroupedReport fixture;
    const QString caption = QStringLiteral("Câmara 12 - Câmara de Resfriamento Norte - Túnel de Congelamento");
    // The callback replaces every group's outline caption with the same long text.
    fixture.report.groups().front()->setOutlineCaption([&](const Pipeline&, int) { return caption; });
    Viewer viewer;
    viewer.resize(700, 500);
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();
    viewer.show();
    QTreeView* outline = viewer.outlineView();
    outline->expandAll();
    QApplication::processEvents();

    // The first child of page 1, which is the entry for the first group.
    const QModelIndex entry = outline->model()->index(0, 0, outline->model()->index(0, 0));
    ASSERT_TRUE(entry.isValid());
    EXPECT_EQ(entry.data().toString(), caption);
    EXPECT_EQ(entry.data(Qt::ToolTipRole).toString(), caption);
    // The column grows to the indent plus the caption's full width rather than cutting the text.
    // Since that is wider than the 700-wide window's panel, the horizontal bar gains a range once
    // layout has run, which is why the check waits for it.
    EXPECT_GE(outline->columnWidth(0), outline->indentation() + outline->fontMetrics().horizontalAdvance(caption));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outline->horizontalScrollBar()->maximum() > 0; }, 1000));
}

// Only a caption that the panel cuts needs a tool tip, and it shows whole there.
TEST(Viewer, ACaptionThePanelCutsShowsWholeAsAToolTip) {
    GroupedReport fixture;
    const QString caption = QStringLiteral("Câmara 3 - Câmara 03 - Resfriamento de Carcaças Norte");
    fixture.report.groups().front()->setOutlineCaption([&](const Pipeline&, int) { return caption; });
    Viewer viewer;
    viewer.resize(700, 500);
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTreeView* outline = viewer.outlineView();
    outline->expandAll();
    QApplication::processEvents();

    const QModelIndex page = outline->model()->index(0, 0);
    const struct {
        const char* name;
        QModelIndex entry;
        QString tip;
    } cases[] = {
        {"a caption that fits", page, QString()},
        {"a caption the panel cuts", outline->model()->index(0, 0, page), caption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect shown = outline->visualRect(c.entry);
        // Ten pixels in from the entry's left edge, at its vertical centre, is inside its text.
        const QPoint at(shown.left() + 10, shown.center().y());
        // A synthetic help event asks the view for a tool tip at that point without moving the
        // mouse.
        QHelpEvent help(QEvent::ToolTip, at, outline->viewport()->mapToGlobal(at));
        QApplication::sendEvent(outline->viewport(), &help);
        // With no tip shown, the result is compared as an empty string, which is what the fitting
        // case expects.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
    }
    // The tool tip is application-wide, so it is hidden before the test ends.
    QToolTip::hideText();
}

// Pages made are in the outline while the run goes on; what the user expanded
// there stays expanded as more come and when the run ends.
TEST(Viewer, TheOutlineGrowsAsPagesAreMade) {
    GroupedReport fixture;
    Viewer viewer;
    viewer.resize(900, 500);
    // The viewer is shown before the report is set and printed, so its outline is live during the
    // run.
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.setReport(&fixture.report);
    QTreeView* outline = viewer.outlineView();
    const QAbstractItemModel& entries = *outline->model();
    int rows = 0;
    // Runs before each detail band prints, and counts the rows printed so far.
    fixture.report.detail().setBeforePrint([&](Band&) {
        if (++rows != 4) return;  // "quatro", on page 3: pages 1 and 2 are made
        EXPECT_EQ(captionsUnder(entries), (QStringList{"Página 1", "Página 2"}));
        EXPECT_EQ(captionsUnder(entries, entries.index(1, 0)), QStringList{"Câmara 2"});
        const QRect page1 = outline->visualRect(entries.index(0, 0));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                          QPoint(page1.left() - outline->indentation() / 2, page1.center().y()));  // its branch arrow
        // The expansion made mid-run must survive the pages added after it and the end of the run.
        EXPECT_TRUE(outline->isExpanded(entries.index(0, 0)));
    });
    fixture.report.PrintToDevices();
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(captionsUnder(entries), (QStringList{"Página 1", "Página 2", "Página 3"}));
    EXPECT_EQ(captionsUnder(entries, entries.index(2, 0)), QStringList{"Câmara 3"});
    EXPECT_TRUE(outline->isExpanded(entries.index(0, 0)));
}

// The search box finds a text whatever its case and accents, as Portuguese is read.
TEST(Viewer, SearchIgnoresCaseAndAccents) {
    GroupedReport fixture;
    Viewer viewer;
    viewer.resize(900, 500);
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QLineEdit* search = viewer.searchBox();
    const struct {
        const char* name;
        const char* typed;
        int page;
        const char* status;
    } cases[] = {
        {"without the accent", "camara", 1, "Ocorrência 1 de 3"},
        {"in capitals without the accent", "TRES", 2, "Ocorrência 1 de 1"},
        {"with an accent the report does not have", "quátro", 3, "Ocorrência 1 de 1"},
        {"a text the report does not have", "cinco", 1, "Texto não encontrado: \"cinco\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from page 1, so the expected page does not depend on the case before.
        viewer.FirstPage();
        QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
        // Ctrl+A selects the previous case's text, so the typing replaces it.
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        // Each character is sent as key text with no key code, which lets accented letters such as
        // á be typed.
        for (const QChar typed : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(typed), Qt::NoModifier);
        // Return runs the search.
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(viewer.absolutePageNo(), c.page);
        EXPECT_EQ(viewer.statusText(), QString::fromUtf8(c.status));
    }
}

// A day of 100,000 carcasses has 1,020 pages: the entries from "Página 1000"
// on are as wide as the column shows, once they are scrolled to.
TEST(Viewer, TheOutlineShowsWholePageNumbers) {
    // 1020 A4-sized pages are built straight into a document, each with one top-level outline
    // entry, bypassing any report.
    auto document = std::make_shared<Document>();
    for (int p = 0; p < 1020; ++p) {
        document->addPage(QSizeF(210, 297));
        document->addOutlineNode({QStringLiteral("Página %1").arg(p + 1), p, 0});
    }
    Viewer viewer;
    viewer.resize(900, 500);
    viewer.receiveDocument(document);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTreeView* outline = viewer.outlineView();
    // Scrolling to the bottom brings "Página 1020" into view, so its visual rect is real.
    outline->verticalScrollBar()->setValue(outline->verticalScrollBar()->maximum());
    QApplication::processEvents();

    const QModelIndex last = outline->model()->index(1019, 0);
    ASSERT_EQ(last.data().toString(), QStringLiteral("Página 1020"));
    ASSERT_TRUE(outline->viewport()->rect().intersects(outline->visualRect(last)));
    EXPECT_GE(outline->columnWidth(0), outline->indentation() + outline->sizeHintForIndex(last).width());
}

// The outline's tree as the entries' levels give it: an entry goes under the
// last entry one level up, and stands at the top when that level has none.
TEST(Viewer, TheOutlineTreeFollowsTheLevelsOfItsEntries) {
    auto document = std::make_shared<Document>();
    document->addPage(QSizeF(210, 297));
    const std::pair<const char*, int> entries[] = {{"Página 1", 0}, {"Câmara 1", 1}, {"Lote 1", 2},
                                                   {"Câmara 2", 1}, {"Página 2", 0}, {"Lote 2", 2},
                                                   {"Câmara 3", 1}, {"Lote 3", 2}};
    // Every entry is on page 0. Página 2 at level 0 leaves level 1 with no entry, so Lote 2 at
    // level 2 becomes the third top row; Câmara 3 then goes under Página 2, and Lote 3 under
    // Câmara 3.
    for (const auto& [caption, level] : entries) document->addOutlineNode({QString::fromUtf8(caption), 0, level});
    OutlineModel model;
    model.setDocument(document);

    EXPECT_EQ(captionsUnder(model), (QStringList{"Página 1", "Página 2", "Lote 2"}));  // Lote 2: no level 1 above
    const QModelIndex page1 = model.index(0, 0);
    const QModelIndex page2 = model.index(1, 0);
    EXPECT_EQ(captionsUnder(model, page1), (QStringList{"Câmara 1", "Câmara 2"}));
    EXPECT_EQ(captionsUnder(model, model.index(0, 0, page1)), QStringList{"Lote 1"});
    // Câmara 2 has no children, because Lote 2 came after a new level-0 entry.
    EXPECT_TRUE(captionsUnder(model, model.index(1, 0, page1)).isEmpty());
    EXPECT_EQ(captionsUnder(model, page2), QStringList{"Câmara 3"});
    const QModelIndex chamber3 = model.index(0, 0, page2);
    EXPECT_EQ(captionsUnder(model, chamber3), QStringList{"Lote 3"});
    EXPECT_EQ(model.parent(model.index(0, 0, chamber3)), chamber3);
    EXPECT_EQ(model.parent(chamber3), page2);
    EXPECT_EQ(model.parent(page2), QModelIndex());
    EXPECT_FALSE(model.hasChildren(model.index(2, 0)));
    EXPECT_FALSE(model.index(3, 0).isValid());

    // Clearing the document empties the model.
    model.setDocument(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

// A hit on a red cell is marked in the mark's own colour, not tinted.
TEST(Viewer, ASearchHitOnAColouredCellShowsTheMarkColour) {
    GroupedReport fixture;
    // The detail's first element is the N field, which must be a TextElement to take a background
    // colour.
    auto* cell = dynamic_cast<TextElement*>(fixture.report.detail().elements().front());
    ASSERT_NE(cell, nullptr);
    cell->setBackgroundColor(Qt::red);
    Viewer viewer;
    viewer.resize(900, 700);
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();
    // "dois" is on page 1, over the red cell.
    ASSERT_TRUE(viewer.findText(QStringLiteral("dois")));
    auto* page = viewer.findChild<PageView*>();
    ASSERT_NE(page, nullptr);
    const QImage picture = page->grab().toImage();
    int marked = 0;
    int orange = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // More than 40 pixels must be exactly the mark colour, and none may fall in the orange
            // range tested on the next line.
            marked += c == PageView::kMarkColour;
            orange += c.red() > 200 && c.green() > 100 && c.green() < 200 && c.blue() < 80;
        }
    EXPECT_GT(marked, 40);
    EXPECT_EQ(orange, 0);
}

TEST(Viewer, WheelGoesOnToTheNextPageAndCtrlWheelZooms) {
    GroupedReport fixture;
    Viewer viewer;
    viewer.resize(900, 400);
    viewer.show();
    viewer.setReport(&fixture.report);
    fixture.report.PrintToDevices();
    // At 100% the page is taller than the 400-high window, so the vertical bar has a range, as
    // asserted below.
    viewer.setZoomPercentage(100);
    QWidget* area = viewer.findChild<QScrollArea*>()->viewport();
    // Sends a wheel event with a vertical angle delta to the scroll area's viewport; a negative
    // delta scrolls down.
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &wheel);
    };
    QScrollBar* bar = viewer.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // Scrolling down from the bottom of page 1 turns to page 2 with the bar at its top, and
    // scrolling up from there returns to page 1 with the bar at its bottom.
    turn(-120, Qt::NoModifier);
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    EXPECT_EQ(bar->value(), 0);
    turn(120, Qt::NoModifier);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());

    const double normal = viewer.pixelsPerMm();
    // Forty Ctrl+wheel steps up stop at 400%, and pixelsPerMm scales with zoom, 4 times its value
    // at 100%.
    for (int i = 0; i < 40; ++i) turn(120, Qt::ControlModifier);
    EXPECT_EQ(viewer.zoomPercentage(), 400);
    EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), normal * 4);
    // One step down from the limit gives 390, a step of 10 points.
    turn(-120, Qt::ControlModifier);
    EXPECT_EQ(viewer.zoomPercentage(), 390);
}

TEST(PrinterOutput, PrintsThePageRangeAndPrintToFileGivesAPdf) {
    GroupedReport fixture;
    const auto doc = fixture.report.generate();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    // Pages 2 to 3 are asked for, and all pages are passed in; the printer's range limits what is
    // printed.
    printer.setFromTo(2, 3);
    printDocument(*doc, pagesOf(*doc), printer);

    QProcess text;
    // pdftotext with "-" writes the PDF's text to standard output and ends each page with a form
    // feed, which the page count below relies on.
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("range.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    // Câmara 1 is only on page 1, which lies outside the range, while quatro is on page 3.
    EXPECT_FALSE(content.contains(QStringLiteral("Câmara 1")));
    EXPECT_TRUE(content.contains(QStringLiteral("Câmara 2")));
    EXPECT_TRUE(content.contains(QStringLiteral("quatro")));
    EXPECT_EQ(content.count(QChar(u'\f')), 2);  // two pages
}

} // namespace
} // namespace vorda::report::test
