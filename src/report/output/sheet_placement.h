#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vorda::report {

struct Page;

// Where a page lands on the printer's sheet, in millimetres from the sheet's
// corner: the page at its own size when it fits, else scaled down to fit;
// centred on the sheet, its printed content inside the sheet's printable
// area (the sheet less the printer's unprintable margins).
struct SheetPlacement {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double scale = 1.0;
    QPointF origin;  // the page's top-left corner on the sheet
};

// The sheet turned as the page is: a portrait page on a portrait sheet.
QPageLayout::Orientation orientationOf(const QSizeF& page);

// `paper` is the sheet's size held portrait; `unprintable` its margins as
// held in `orientation` of the result; `content` the part of the page that
// prints, in the page's millimetres.
SheetPlacement placeOnSheet(const QSizeF& page, const QRectF& content, const QSizeF& paper,
                            const QMarginsF& unprintable);

// What `page` prints on: the union of its items, the whole page when it has none.
QRectF contentOf(const Page& page);

} // namespace vorda::report
