#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace vorda::report {

class Document;

struct TextMatch {
    int page = 0;  // 0-based
    QRectF rect;   // the text item's box, millimetres

    bool operator==(const TextMatch&) const = default;
};

// Every text item of the first `pages` pages that contains `needle`,
// ignoring case and accents, in page order.
std::vector<TextMatch> findText(const Document& document, const QString& needle, int pages);

} // namespace vorda::report
