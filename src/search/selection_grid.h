#pragma once

#include <QFrame>
#include <QStringList>
#include <QVector>

namespace vorda::data {
class ClientDataSet;
}

namespace vorda::search {

class DataSetView;
class SelectionGrid;

// One fixed column of a selection grid, named like the grid's other parts.
class GridColumn : public QObject {
    Q_OBJECT
public:
    GridColumn(SelectionGrid* grid, int index, const QString& name);
    int index() const { return index_; }
    QString fieldName() const;
    bool isVisible() const;

private:
    SelectionGrid* grid_;
    int index_;
};

// The grid of the selection dialogs: a fixed number of columns bound to the
// data set's fields by name, the first of them a check box over SEL. The
// grid's level holds its table view; a title click reorders the grid's own
// rows only.
class SelectionGrid : public QFrame {
    Q_OBJECT
public:
    // gridName: the grid's name; its level and view are named after it.
    SelectionGrid(const QString& gridName, const QStringList& columnNames, data::ClientDataSet* dataSet,
                  QWidget* parent = nullptr);

    DataSetView* view() const { return view_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn* column(int index) const { return columns_.at(index); }

    // Throws ListIndexError for a column the grid does not have.
    void bindColumn(int column, const QString& fieldName);
    QString boundField(int column) const;
    void setColumnVisible(int column, bool visible);
    bool columnVisible(int column) const;
    void setHeaderCaption(int column, const QString& caption);
    // Every column sized to its contents, or all sharing the grid's width.
    void setAutoWidth(bool on);
    void bestFit();
    void setMinimumColumnWidth(int column, int width);

private:
    DataSetView* view_;
    QVector<GridColumn*> columns_;
    QVector<int> minimumWidths_;
};

} // namespace vorda::search
