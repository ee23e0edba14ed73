#pragma once

#include <QTableView>
#include <QVector>

class QSortFilterProxyModel;

namespace vorda::data {
class ClientDataSet;
}

namespace vorda::search {

class DataSetModel;

// A grid over a client data set whose current row follows the data set's and
// moves it in turn. A click on a column title may reorder the grid's own rows
// (setTitleSorting); the data set keeps the order the statement returned.
class DataSetView : public QTableView {
    Q_OBJECT
public:
    explicit DataSetView(data::ClientDataSet* dataSet, QWidget* parent = nullptr);

    DataSetModel* dataModel() const { return model_; }
    void setTitleSorting(bool on);

    // Data-set rows in the order the grid shows them.
    QVector<int> shownRows() const;
    // The data-set row of a grid index; -1 for an invalid index.
    int dataRow(const QModelIndex& viewIndex) const;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void followDataSet();
    void fitRowsToFont();
    int wholeRowsBottom() const;
    // The tick box of the current row; invalid when the grid has none to tick.
    QModelIndex currentTickBox() const;

    data::ClientDataSet* dataSet_;
    DataSetModel* model_;
    QSortFilterProxyModel* proxy_;
};

} // namespace vorda::search
