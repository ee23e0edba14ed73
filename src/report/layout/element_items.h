#pragma once

#include "report/layout/document.h"
#include "report/layout/elements.h"

#include <QDateTime>
#include <QRectF>

#include <optional>

namespace vorda::report {

// Turns one element, placed at a rectangle on the page, into its drawing
// primitive. Rectangles are millimetres from the page's top-left corner.

// The text a text element prints now. System values need the page number,
// the page count (0 while unknown: shown as "...") and the moment of printing.
// A calculation prints `calculated`, its running value in this run.
QString elementText(const TextElement& element, int pageNumber, int pageCount, const QDateTime& printedAt,
                    double calculated = 0);
bool needsPageCount(const TextElement& element);
QString systemValueText(SystemValue::Kind kind, const QString& format, int pageNumber, int pageCount,
                        const QDateTime& printedAt);

// Height of a wrapped text in the element's width (never less than its own).
double wrappedTextHeight(const TextElement& element, const QString& text);

TextItem textItem(const TextElement& element, const QRectF& rect, const QString& text, int fontIndex);
BoxItem boxItem(const Box& box, const QRectF& rect);
LineItem lineItem(const Line& line, const QRectF& rect);
std::optional<ImageItem> imageItem(const Image& image, const QRectF& rect);

} // namespace vorda::report
