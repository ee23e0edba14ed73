#include "search/data_set_view.h"

#include "data/client_data_set.h"
#include "forms/event_guard.h"
#include "search/data_set_model.h"

#include <QEvent>
#include <QHeaderView>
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
