#include "search/data_set_view.h"

#include "data/client_data_set.h"
#include "forms/event_guard.h"
#include "search/data_set_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSortFilterProxyModel>
#include <QStyleOptionButton>

#include <algorithm>

namespace vorda::search {

DataSetView::DataSetView(data::ClientDataSet* dataSet, QWidget* parent)
    : QTableView(parent),
      dataSet_(dataSet),
      model_(new DataSetModel(dataSet, this)),
      proxy_(new QSortFilterProxyModel(this)) {
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(DataSetModel::ValueRole);
    setModel(proxy_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fitRowsToFont();

    // A click or a key in the grid moves the data set, which may post an edit.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            forms::guardedSlot(this, [this](const QModelIndex& current, const QModelIndex&) {
                const int row = dataRow(current);
                if (row >= 0 && row != dataSet_->recNo()) dataSet_->moveTo(row);
            }));
    connect(dataSet_, &data::ClientDataSet::afterScroll, this, &DataSetView::followDataSet);
}

void DataSetView::fitRowsToFont() {
    // Rows as high as the grid's font needs (and a check box), not the style's default.
    QStyleOptionButton check;
    check.initFrom(this);
    const int checkHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &check, this);
    const int height = std::max(fontMetrics().height(), checkHeight) + 4;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void DataSetView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitRowsToFont();
}

QModelIndex DataSetView::currentTickBox() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    const auto& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].checkBox) continue;
        const QModelIndex box = current.siblingAtColumn(c);
        if (box.flags().testFlag(Qt::ItemIsUserCheckable)) return box;
    }
    return {};
}

void DataSetView::keyPressEvent(QKeyEvent* event) {
    // Space ticks the row, whichever of its cells is current: the row is what
    // the user sees highlighted, not the cell.
    const QModelIndex box = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
                                ? currentTickBox()
                                : QModelIndex();
    if (!box.isValid()) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model()->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    event->accept();
}

void DataSetView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // A press on a tick box goes to the box alone, which would leave another
    // row current: the row clicked becomes current all the same.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed.isValid() && pressed != currentIndex())
        setCurrentIndex(pressed);
}

// The bottom of the last row that the viewport shows whole; the viewport's
// height when no row is cut at the bottom or the cut row is the only one.
int DataSetView::wholeRowsBottom() const {
    const int height = viewport()->height();
    const int lastRow = rowAt(height - 1);
    if (lastRow < 0) return height;
    const int top = rowViewportPosition(lastRow);
    return top + rowHeight(lastRow) > height && top > 0 ? top : height;
}

void DataSetView::paintEvent(QPaintEvent* event) {
    // Whole rows only, as the grids the users know draw them: the top of a
    // cut row showed only its column dividers, a strip of short lines under
    // the last row.
    const int bottom = wholeRowsBottom();
    if (bottom >= viewport()->height()) {
        QTableView::paintEvent(event);
        return;
    }
    QPaintEvent wholeRows(event->region() & QRect(0, 0, viewport()->width(), bottom));
    QTableView::paintEvent(&wholeRows);
}

void DataSetView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the pixels already drawn, the blank under the last row
    // among them: the rows it lands on are drawn again whole.
    if (dy != 0) viewport()->update();
}

void DataSetView::setTitleSorting(bool on) {
    // No sort column yet: the rows start in the data set's order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(on);
}

QVector<int> DataSetView::shownRows() const {
    QVector<int> rows;
    rows.reserve(proxy_->rowCount());
    for (int r = 0; r < proxy_->rowCount(); ++r) rows.append(proxy_->mapToSource(proxy_->index(r, 0)).row());
    return rows;
}

int DataSetView::dataRow(const QModelIndex& viewIndex) const {
    return viewIndex.isValid() ? proxy_->mapToSource(viewIndex).row() : -1;
}

void DataSetView::followDataSet() {
    const int row = dataSet_->recNo();
    if (row < 0 || row == dataRow(currentIndex())) return;
    int column = currentIndex().column();
    if (column < 0) {
        column = 0;
        while (column + 1 < proxy_->columnCount() && isColumnHidden(column)) ++column;
    }
    const QModelIndex target = proxy_->mapFromSource(model_->index(row, column));
    if (target.isValid()) setCurrentIndex(target);
}

} // namespace vorda::search
