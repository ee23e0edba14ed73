// Fitting a report page on the printer's sheet.
#include "report/output/sheet_placement.h"

#include "report/layout/document.h"

#include <algorithm>
#include <variant>

namespace vorda::report {

QPageLayout::Orientation orientationOf(const QSizeF& page) {
    return page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

SheetPlacement placeOnSheet(const QSizeF& page, const QRectF& content, const QSizeF& paper,
                            const QMarginsF& unprintable) {
    SheetPlacement placement;
    placement.orientation = orientationOf(page);
    // `paper` is held portrait, so a landscape page turns the sheet to match it. The margins in
    // `unprintable` are used as given, already in that turned orientation.
    const QSizeF sheet = placement.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
    const QRectF printable = QRectF(QPointF(), sheet).marginsRemoved(unprintable);

    // Never enlarged; the whole page on the sheet.
    double scale = std::min({1.0, sheet.width() / page.width(), sheet.height() / page.height()});
    // The page centred at `scale` puts a content edge e (from the page's
    // centre) at sheet/2 + scale * e: each printable edge bounds the scale.
    const QPointF pageCentre(page.width() / 2, page.height() / 2);
    const QPointF sheetCentre(sheet.width() / 2, sheet.height() / 2);
    // Only a content edge that lies out from the page's centre on that side can cross the
    // printable edge. An edge at or inside the centre moves inward as the page shrinks, and
    // skipping it also avoids dividing by zero. Worked example: a full 210×297 page on a portrait
    // A4 sheet with 5 mm margins. The left edge is 105 from the centre with room 100, giving
    // 0.952. The top edge is 148.5 with room 143.5, giving 0.966. So the scale is 0.952 and the
    // origin is (5, 7.07).
    const auto bound = [&scale](double contentEdge, double room) {
        if (contentEdge > 1e-9) scale = std::min(scale, room / contentEdge);
    };
    bound(pageCentre.x() - content.left(), sheetCentre.x() - printable.left());
    bound(content.right() - pageCentre.x(), printable.right() - sheetCentre.x());
    bound(pageCentre.y() - content.top(), sheetCentre.y() - printable.top());
    bound(content.bottom() - pageCentre.y(), printable.bottom() - sheetCentre.y());
    // If the margins leave no room past the centre, `room` is zero or negative and so is the
    // bound; the floor keeps the scale positive.
    placement.scale = std::max(scale, 0.01);
    // This maps the page's centre onto the sheet's centre at the chosen scale.
    placement.origin = sheetCentre - pageCentre * placement.scale;
    return placement;
}

QRectF contentOf(const Page& page) {
    QRectF content;
    for (const PageItem& item : page.items) {
        // A line's rectangle comes from its two ends and is normalized, so a line drawn leftward
        // or upward still has a positive width and height.
        const QRectF rect = std::visit(
            [](const auto& drawn) -> QRectF {
                if constexpr (std::is_same_v<std::decay_t<decltype(drawn)>, LineItem>)
                    return QRectF(drawn.from, drawn.to).normalized();
                else
                    return drawn.rect;
            },
            item);
        // While the union is still null (no items yet, or only zero-sized ones), the next
        // rectangle replaces it instead of being joined to it.
        content = content.isNull() ? rect : content.united(rect);
    }
    // A page with no sized items is bounded by its own edges in placeOnSheet.
    return content.isNull() ? QRectF(QPointF(), page.size) : content;
}

} // namespace vorda::report
