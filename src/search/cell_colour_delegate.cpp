#include "search/cell_colour_delegate.h"

#include <QPainter>

namespace vorda::search {

CellColourDelegate::CellColourDelegate(ColourRule rule, QObject* parent)
    : QStyledItemDelegate(parent), rule_(std::move(rule)) {}

void CellColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    const CellColours colours = rule_(index, selected);
    const QColor background = colours.background.value_or(
        cell.backgroundBrush.style() != Qt::NoBrush ? cell.backgroundBrush.color() : cell.palette.color(QPalette::Base));
    painter->fillRect(cell.rect, background);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        cell.palette.setColor(group, QPalette::Text, colours.text);
        cell.palette.setColor(group, QPalette::HighlightedText, colours.text);
        cell.palette.setColor(group, QPalette::Highlight, background);
    }
    QStyledItemDelegate::paint(painter, cell, index);
}

} // namespace vorda::search
