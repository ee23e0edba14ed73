#include "page_text.h"

#include <algorithm>
#include <cmath>

namespace vorda::camara::test {

std::vector<const report::TextItem*> textItems(const report::Page& page) {
    std::vector<const report::TextItem*> out;
    for (const report::PageItem& item : page.items)
        if (const auto* text = std::get_if<report::TextItem>(&item)) out.push_back(text);
    return out;
}

QStringList lines(const report::Page& page, double fromX, double toX) {
    std::vector<const report::TextItem*> items;
    for (const report::TextItem* item : textItems(page))
        if (item->rect.left() >= fromX && item->rect.left() < toX) items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const auto* a, const auto* b) { return a->rect.top() < b->rect.top(); });

    std::vector<std::vector<const report::TextItem*>> grouped;
    for (const report::TextItem* item : items) {
        if (grouped.empty() || item->rect.top() - grouped.back().front()->rect.top() > 0.5) grouped.emplace_back();
        grouped.back().push_back(item);
    }
    QStringList out;
    for (auto& line : grouped) {
        std::stable_sort(line.begin(), line.end(),
                         [](const auto* a, const auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList texts;
        for (const report::TextItem* item : line) texts << item->text;
        out << texts.join(QStringLiteral(" | "));
    }
    return out;
}

std::vector<int> pagesWith(const report::Document& document, const QString& text) {
    std::vector<int> pages;
    for (int i = 0; i < document.pageCount(); ++i)
        if (findText(document.page(i), text)) pages.push_back(i);
    return pages;
}

int countOf(const report::Document& document, const QString& text) {
    int count = 0;
    for (int i = 0; i < document.pageCount(); ++i)
        for (const report::TextItem* item : textItems(document.page(i))) count += item->text == text;
    return count;
}

const report::TextItem* findText(const report::Page& page, const QString& text) {
    for (const report::TextItem* item : textItems(page))
        if (item->text == text) return item;
    return nullptr;
}

const report::BoxItem* boxAt(const report::Page& page, double left, double top) {
    for (const report::PageItem& item : page.items)
        if (const auto* box = std::get_if<report::BoxItem>(&item))
            if (std::abs(box->rect.left() - left) < 0.05 && std::abs(box->rect.top() - top) < 0.05) return box;
    return nullptr;
}

} // namespace vorda::camara::test
