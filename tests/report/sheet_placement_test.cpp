// A report page on the printer's sheet: turned as the page is, never cut by
// the sheet or the printer's unprintable margins, never enlarged.
#include "report/output/sheet_placement.h"

#include "report/layout/document.h"

#include <gtest/gtest.h>

namespace vorda::report {
namespace {

const QSizeF kA4(210, 297);
const QSizeF kLetter(215.9, 279.4);
const QRectF kReportContent(6.35, 6.35, 197.3, 284.3);  // A4 less the report's margins

struct PlacementCase {
    const char* name;
    QSizeF page;
    QRectF content;
    QSizeF paper;  // held portrait
    QMarginsF unprintable;
    QPageLayout::Orientation orientation;
    double scale;
    QPointF origin;
};

class SheetPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SheetPlacementTest, PlacesThePageWholeOnTheSheet) {
    const PlacementCase& c = GetParam();
    const SheetPlacement placed = placeOnSheet(c.page, c.content, c.paper, c.unprintable);
    EXPECT_EQ(placed.orientation, c.orientation);
    EXPECT_NEAR(placed.scale, c.scale, 1e-3);
    EXPECT_NEAR(placed.origin.x(), c.origin.x(), 1e-2);
    EXPECT_NEAR(placed.origin.y(), c.origin.y(), 1e-2);

    // Whatever the case: the content lands inside the printable part of the sheet.
    const QSizeF sheet = placed.orientation == QPageLayout::Landscape ? c.paper.transposed() : c.paper;
    const QRectF printable = QRectF(QPointF(), sheet).marginsRemoved(c.unprintable).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    const QRectF landed(placed.origin + c.content.topLeft() * placed.scale, c.content.size() * placed.scale);
    EXPECT_TRUE(printable.contains(landed)) << landed.left() << "," << landed.top() << " " << landed.width() << "x"
                                            << landed.height();
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPlacementTest,
    ::testing::Values(
        PlacementCase{"A4PageOnA4", kA4, kReportContent, kA4, {}, QPageLayout::Portrait, 1.0, {0, 0}},
        // The sheet left landscape in the dialog does not turn a portrait page.
        PlacementCase{"LandscapePageTurnsTheSheet", kA4.transposed(), QRectF(6.35, 6.35, 284.3, 197.3), kA4, {},
                      QPageLayout::Landscape, 1.0, {0, 0}},
        PlacementCase{"A4PageOnLetterScaledAndCentred", kA4, kReportContent, kLetter, {}, QPageLayout::Portrait,
                      279.4 / 297, {(215.9 - 210 * 279.4 / 297) / 2, 0}},
        PlacementCase{"SmallerPageCentredUnscaled", QSizeF(100, 150), QRectF(0, 0, 100, 150), kA4, {},
                      QPageLayout::Portrait, 1.0, {55, 73.5}},
        PlacementCase{"MarginsOutsideTheContentChangeNothing", kA4, kReportContent, kA4, QMarginsF(4.23, 4.23, 4.23, 4.23),
                      QPageLayout::Portrait, 1.0, {0, 0}},
        // A printer that cannot print the outer 10 mm: the content shrinks to its printable part
        // (the width binds: 95 mm of room for 98.65 mm from the centre to the content's side).
        PlacementCase{"WideUnprintableMarginsShrinkTheContent", kA4, kReportContent, kA4, QMarginsF(10, 10, 10, 10),
                      QPageLayout::Portrait, 95 / 98.65, {105 - 105 * 95 / 98.65, 148.5 - 148.5 * 95 / 98.65}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetPlacementContent, IsWhatThePageDrawsOrTheWholeEmptyPage) {
    Page page;
    page.size = kA4;
    EXPECT_EQ(contentOf(page), QRectF(QPointF(), kA4));
    TextItem text;
    text.rect = QRectF(10, 20, 30, 5);
    page.items.emplace_back(text);
    page.items.emplace_back(LineItem{.from = QPointF(50, 200), .to = QPointF(5, 100)});
    EXPECT_EQ(contentOf(page), QRectF(QPointF(5, 20), QPointF(50, 200)));
}

} // namespace
} // namespace vorda::report
