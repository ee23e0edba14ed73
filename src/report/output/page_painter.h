#pragma once

class QPainter;

namespace vorda::report {

class Document;
struct Page;

// Draws one generated page. The painter's coordinates must be millimetres
// from the page's top-left corner (the caller scales it for its device).
void paintPage(QPainter& painter, const Document& document, const Page& page);

} // namespace vorda::report
