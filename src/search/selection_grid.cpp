#include "search/selection_grid.h"

#include "search/data_set_model.h"
#include "search/data_set_view.h"
#include "search/list_index_error.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace vorda::search {

namespace {
constexpr int checkColumnWidth = 41;
}

GridColumn::GridColumn(SelectionGrid* grid, int index, const QString& name)
    : QObject(grid), grid_(grid), index_(index) {
    setObjectName(name);
}

QString GridColumn::fieldName() const { return grid_->boundField(index_); }
bool GridColumn::isVisible() const { return grid_->columnVisible(index_); }

SelectionGrid::SelectionGrid(const QString& gridName, const QStringList& columnNames, data::ClientDataSet* dataSet,
                             QWidget* parent)
    : QFrame(parent), minimumWidths_(columnNames.size(), 0) {
    setObjectName(gridName);
    auto* level = new QWidget(this);
    level->setObjectName(gridName + QStringLiteral("Level1"));
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(level);

    view_ = new DataSetView(dataSet, level);
    view_->setObjectName(gridName + QStringLiteral("DBTableView1"));
    view_->dataModel()->setObjectName(QStringLiteral("DataSource1"));
    auto* levelLayout = new QVBoxLayout(level);
    levelLayout->setContentsMargins(0, 0, 0, 0);
    levelLayout->addWidget(view_);

    QVector<DataSetModel::Column> bindings(columnNames.size());
    bindings[0].checkBox = true;
    view_->dataModel()->setColumns(bindings);
    for (int i = 0; i < columnNames.size(); ++i) columns_.append(new GridColumn(this, i, columnNames[i]));
    view_->setColumnWidth(0, checkColumnWidth);
    view_->setTitleSorting(true);
}

void SelectionGrid::bindColumn(int column, const QString& fieldName) {
    if (column < 0 || column >= columnCount()) throw ListIndexError(column);
    DataSetModel::Column binding = view_->dataModel()->columns()[column];
    binding.fieldName = fieldName;
    binding.caption = fieldName;
    view_->dataModel()->setColumn(column, binding);
}

QString SelectionGrid::boundField(int column) const { return view_->dataModel()->columns().at(column).fieldName; }

void SelectionGrid::setColumnVisible(int column, bool visible) { view_->setColumnHidden(column, !visible); }

bool SelectionGrid::columnVisible(int column) const { return !view_->isColumnHidden(column); }

void SelectionGrid::setHeaderCaption(int column, const QString& caption) {
    DataSetModel::Column binding = view_->dataModel()->columns()[column];
    binding.caption = caption;
    view_->dataModel()->setColumn(column, binding);
}

void SelectionGrid::setAutoWidth(bool on) {
    // The data columns share the width; the check column keeps its own.
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (!on) return;
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    view_->setColumnWidth(0, checkColumnWidth);
}

void SelectionGrid::bestFit() {
    view_->resizeColumnsToContents();
    for (int c = 0; c < columnCount(); ++c)
        if (view_->columnWidth(c) < minimumWidths_[c]) view_->setColumnWidth(c, minimumWidths_[c]);
}

void SelectionGrid::setMinimumColumnWidth(int column, int width) {
    minimumWidths_[column] = width;
    if (view_->columnWidth(column) < width) view_->setColumnWidth(column, width);
}

} // namespace vorda::search
