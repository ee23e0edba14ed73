#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace vorda::search {

// The colours one grid cell is drawn with; no background leaves the grid's.
struct CellColours {
    QColor text;
    std::optional<QColor> background;
};

// Draws each cell with the colours a window's handler chooses for it: the
// background filled first, then the content as usual.
class CellColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using ColourRule = std::function<CellColours(const QModelIndex& index, bool selected)>;

    CellColourDelegate(ColourRule rule, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ColourRule rule_;
};

} // namespace vorda::search
