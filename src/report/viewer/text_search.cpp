#include "report/viewer/text_search.h"

#include "report/layout/document.h"

namespace vorda::report {

std::vector<TextMatch> findText(const Document& document, const QString& needle) {
    std::vector<TextMatch> matches;
    if (needle.isEmpty()) return matches;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.page(p).items) {
            const auto* text = std::get_if<TextItem>(&item);
            if (text && text->text.contains(needle, Qt::CaseInsensitive)) matches.push_back({p, text->rect});
        }
    }
    return matches;
}

} // namespace vorda::report
