#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace vorda::report {

class Document;

struct TextMatch {
    int page = 0;  // 0-based
    QRectF rect;   // the text item's box, millimetres
};

// Every text item that contains `needle`, ignoring case, in page order.
std::vector<TextMatch> findText(const Document& document, const QString& needle);

} // namespace vorda::report
