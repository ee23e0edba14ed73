#pragma once

#include "data/field_type.h"

#include <QAbstractTableModel>
#include <QVector>

namespace vorda::data {
class ClientDataSet;
}

namespace vorda::search {

// Table model over a client data set: each model column shows one field,
// named by its binding, or nothing while unbound. A check-box column shows and
// edits its field as "1" (checked) and "0"; the edit stays in the local copy.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString fieldName;
        QString caption;
        bool checkBox = false;
    };

    // The field's own value (number, text, date), for sorting.
    static constexpr int ValueRole = Qt::UserRole;

    explicit DataSetModel(data::ClientDataSet* dataSet, QObject* parent = nullptr);

    // A fixed set of columns, bound by field name.
    void setColumns(QVector<Column> columns);
    const QVector<Column>& columns() const { return columns_; }
    void setColumn(int column, Column binding);
    // One column per field, titled with its name, rebuilt on every open.
    void setColumnPerField(bool on);

    // What a check box writes into a field of that type: 1 or 0, as a number
    // for a numeric field and as text otherwise.
    static QVariant checkValue(data::FieldType type, bool checked);

    // The data set's field index shown in a column; -1 when unbound or closed.
    int fieldIndex(int column) const;
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Rows leave and arrive as rows, so a grid keeps its column layout
    // (hidden columns, widths) when the data set is closed and opened again.
    void rowsGone();
    void rowsArrived();

    int rows_ = 0;
    data::ClientDataSet* dataSet_;
    QVector<Column> columns_;
    bool columnPerField_ = false;
};

} // namespace vorda::search
