#include "search/data_set_model.h"

#include "data/client_data_set.h"
#include "data/format_settings.h"
#include "forms/event_guard.h"

#include <QDateTime>
#include <QWidget>

namespace vorda::search {

namespace {

const QString checkedText = QStringLiteral("1");

QString cellText(const QVariant& value, data::FieldType type) {
    if (value.isNull()) return QString();
    switch (type) {
    case data::FieldType::DateTime:
    case data::FieldType::TimeStamp: {
        const QDateTime moment = value.toDateTime();
        const data::FormatSettings& format = data::moduleFormatSettings();
        return moment.time() == QTime(0, 0) ? format.dateText(moment.date()) : format.dateTimeText(moment);
    }
    case data::FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
}

} // namespace

DataSetModel::DataSetModel(data::ClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(dataSet) {
    connect(dataSet_, &data::ClientDataSet::afterOpen, this, &DataSetModel::rowsArrived);
    connect(dataSet_, &data::ClientDataSet::afterClose, this, &DataSetModel::rowsGone);
    connect(dataSet_, &data::ClientDataSet::cellChanged, this, [this](int row, int field) {
        for (int c = 0; c < columns_.size(); ++c)
            if (fieldIndex(c) == field) emit dataChanged(index(row, c), index(row, c));
    });
}

void DataSetModel::setColumns(QVector<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void DataSetModel::setColumn(int column, Column binding) {
    columns_[column] = std::move(binding);
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DataSetModel::setColumnPerField(bool on) { columnPerField_ = on; }

void DataSetModel::rowsGone() {
    if (rows_ == 0) return;
    beginRemoveRows({}, 0, rows_ - 1);
    rows_ = 0;
    endRemoveRows();
}

void DataSetModel::rowsArrived() {
    if (columnPerField_) {
        beginResetModel();
        columns_.clear();
        for (int f = 0; f < dataSet_->fieldCount(); ++f) {
            const QString name = dataSet_->field(f).fieldName();
            columns_.append({name, name, false});
        }
        rows_ = dataSet_->recordCount();
        endResetModel();
        return;
    }
    rowsGone();
    if (dataSet_->recordCount() == 0) return;
    beginInsertRows({}, 0, dataSet_->recordCount() - 1);
    rows_ = dataSet_->recordCount();
    endInsertRows();
}

QVariant DataSetModel::checkValue(data::FieldType type, bool checked) {
    if (data::isNumeric(type)) return QVariant(static_cast<qint64>(checked ? 1 : 0));
    return checked ? checkedText : QStringLiteral("0");
}

int DataSetModel::fieldIndex(int column) const {
    if (!dataSet_->active() || column < 0 || column >= columns_.size() || columns_[column].fieldName.isEmpty())
        return -1;
    const data::Field* field = dataSet_->findField(columns_[column].fieldName);
    return field ? field->index() : -1;
}

QString DataSetModel::displayText(int row, int column) const {
    const int field = fieldIndex(column);
    if (field < 0 || row < 0 || row >= rowCount()) return QString();
    return cellText(dataSet_->valueAt(row, field), dataSet_->field(field).dataType());
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool checkBox = columns_[index.column()].checkBox;
    if (role == Qt::CheckStateRole && checkBox)
        return displayText(index.row(), index.column()) == checkedText ? Qt::Checked : Qt::Unchecked;
    if (role == ValueRole) {
        const int field = fieldIndex(index.column());
        return field < 0 ? QVariant() : dataSet_->valueAt(index.row(), field);
    }
    if ((role == Qt::DisplayRole && !checkBox) || role == Qt::EditRole)
        return displayText(index.row(), index.column());
    return {};
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = fieldIndex(index.column());
    if (role != Qt::CheckStateRole || field < 0 || !columns_[index.column()].checkBox) return false;
    const bool checked = value.toInt() == Qt::Checked;
    // Called from the grid's mouse and key handling: a failure to write the
    // cell is shown over the grid, which is this model's parent.
    return forms::runHandler(qobject_cast<QWidget*>(QObject::parent()), [&] {
        dataSet_->setValueAt(index.row(), field, checkValue(dataSet_->field(field).dataType(), checked));
    });
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columns_[index.column()].checkBox && fieldIndex(index.column()) >= 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vorda::search
