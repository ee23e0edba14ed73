// Finds a text in a generated report the way a Portuguese reader looks for
// it: without regard to case or accents.
#include "report/viewer/text_search.h"

#include "report/layout/document.h"

#include <algorithm>

namespace vorda::report {
namespace {

// A text as the search compares it: accents dropped, case folded
// ("Contusão" and "CONTUSAO" both give "contusao").
QString searchFolded(const QString& text) {
    // Decomposed, "ã" is "a" followed by a combining tilde, which goes.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) folded += c;
    return folded.toCaseFolded();
}

} // namespace

std::vector<TextMatch> findText(const Document& document, const QString& needle, int pages) {
    std::vector<TextMatch> matches;
    const QString wanted = searchFolded(needle);
    if (wanted.isEmpty()) return matches;
    for (int p = 0; p < std::min(pages, document.pageCount()); ++p) {
        for (const PageItem& item : document.page(p).items) {
            const auto* text = std::get_if<TextItem>(&item);
            if (text && searchFolded(text->text).contains(wanted)) matches.push_back({p, text->rect});
        }
    }
    return matches;
}

} // namespace vorda::report
