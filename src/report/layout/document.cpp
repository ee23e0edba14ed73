// The page list between layout and output.
#include "report/layout/document.h"

#include "report/layout/element_items.h"

#include <algorithm>

namespace vorda::report {

Page& Document::addPage(const QSizeF& size) {
    pages_.push_back(Page{size, {}, {}});
    return pages_.back();
}

void Document::completePage(Page& page, int number, int count) const {
    for (const PendingText& pending : page.pendingTexts) {
        Q_ASSERT(pending.item < page.items.size());
        auto* text = std::get_if<TextItem>(&page.items[pending.item]);
        Q_ASSERT(text);
        if (text) text->text = systemValueText(pending.kind, pending.format, number, count, printedAt_);
    }
    page.pendingTexts.clear();
}

void Document::completePages() {
    for (int i = 0; i < pageCount(); ++i) completePage(pages_[static_cast<std::size_t>(i)], i + 1, pageCount());
}

void Document::keepPagesOfStoppedRun(int pagesKept) {
    Q_ASSERT(pagesKept >= 0 && pagesKept <= pageCount());
    removePagesFrom(pagesKept);
    std::erase_if(outline_, [pagesKept](const OutlineNode& node) { return node.page >= pagesKept; });
    completePages();
    unfinished_ = true;
}

int Document::fontIndex(const Font& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) return static_cast<int>(found - fonts_.begin());
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size()) - 1;
}

} // namespace vorda::report
