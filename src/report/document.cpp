#include "report/document.h"

#include <algorithm>

namespace vorda::report {

Page& Document::addPage(const QSizeF& size) {
    pages_.push_back(Page{size, {}});
    return pages_.back();
}

int Document::fontIndex(const Font& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) return static_cast<int>(found - fonts_.begin());
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size()) - 1;
}

} // namespace vorda::report
