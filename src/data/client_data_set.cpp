#include "data/client_data_set.h"

#include "data/connection.h"
#include "data/database_error.h"
#include "data/numeric_conversion.h"
#include "data/format_settings.h"
#include "data/statement.h"
#include "data/type_map.h"

namespace vorda::data {

namespace {

QVariant convert(QVariant v, FieldType type) {
    if (v.isNull()) return QVariant();
    switch (type) {
    case FieldType::SByte: return QVariant(static_cast<qint64>(static_cast<qint8>(integerValue(v))));
    case FieldType::Int16: return QVariant(static_cast<qint64>(static_cast<qint16>(integerValue(v))));
    case FieldType::Int32: return QVariant(static_cast<qint64>(static_cast<qint32>(integerValue(v))));
    case FieldType::Int64: return QVariant(integerValue(v));
    case FieldType::Double: return QVariant(v.toDouble());
    case FieldType::DateTime:
    case FieldType::TimeStamp: return QVariant(v.toDateTime());
    default: return v;
    }
}

QString numberText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

ResultSet DataSetProvider::fetch() {
    if (!dataSet_) throw DatabaseError(QStringLiteral("%1: missing DataSet property").arg(objectName()));
    dataSet_->open();
    ResultSet result = dataSet_->result();
    dataSet_->close();
    return result;
}

Field::Field(ClientDataSet* owner, int index, QString name, FieldType type, int size)
    : owner_(owner), index_(index), name_(std::move(name)), type_(type), size_(size) {}

QVariant Field::value() const { return owner_->currentValue(index_); }

QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    if (isNumeric(type_)) return numberText(v);
    if (type_ == FieldType::DateTime || type_ == FieldType::TimeStamp)
        return moduleFormatSettings().dateTimeText(v.toDateTime());
    return v.toString();
}

double Field::asFloat() const { return value().toDouble(); }
qint64 Field::asInteger() const { return integerValue(value()); }
QDateTime Field::asDateTime() const { return value().toDateTime(); }

void Field::setValue(const QVariant& value) { owner_->setCurrentValue(index_, value); }

ClientDataSet::ClientDataSet(QObject* parent) : QObject(parent) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::open() {
    if (active_) return;
    if (!provider_) throw DatabaseError(QStringLiteral("%1: missing provider").arg(objectName()));
    Query* query = provider_->dataSet();
    const TypeMap* map = query && query->connection() ? &query->connection()->typeMap() : nullptr;
    openWith(provider_->fetch(), map);
}

void ClientDataSet::openWith(ResultSet result, const TypeMap* typeMap) {
    close();
    // What an open that failed on a value (ORA-01426) left behind.
    fields_.clear();
    cells_ = QVector<QVariant>();
    columnCount_ = rowCount_ = 0;
    for (int i = 0; i < result.columns.size(); ++i) {
        const ColumnInfo& c = result.columns[i];
        const FieldType type = typeMap ? typeMap->fieldTypeOf(c) : TypeMap::defaultFieldType(c.driverType);
        fields_.push_back(std::make_unique<Field>(this, i, c.name, type,
                                                  c.driverType == DriverType::String ? c.precision : 0));
    }
    columnCount_ = static_cast<int>(result.columns.size());
    cells_.reserve(static_cast<qsizetype>(result.rows.size()) * columnCount_);
    for (auto& row : result.rows) {
        for (int i = 0; i < columnCount_; ++i)
            cells_.append(i < row.size() ? convert(std::move(row[i]), fields_[i]->dataType()) : QVariant());
        row = QVector<QVariant>();  // each fetched row goes as soon as its values have moved
    }
    rowCount_ = static_cast<int>(result.rows.size());
    active_ = true;
    emit afterOpen();
    first();
}

void ClientDataSet::close() {
    if (!active_) return;
    editing_ = false;
    editBuffer_.clear();
    cells_ = QVector<QVariant>();
    columnCount_ = rowCount_ = 0;
    fields_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    active_ = false;
    emit afterClose();
}

void ClientDataSet::moveTo(int row) {
    if (editing_) post();
    if (rowCount_ == 0) {
        current_ = -1;
        eof_ = bof_ = true;
    } else {
        current_ = std::clamp(row, 0, rowCount_ - 1);
        bof_ = row <= 0;
        eof_ = row >= rowCount_;
    }
    emit afterScroll();
}

void ClientDataSet::first() { moveTo(0); }
void ClientDataSet::last() { moveTo(rowCount_ - 1); }
void ClientDataSet::next() { moveTo(current_ + 1); }
void ClientDataSet::prior() { moveTo(current_ - 1); }

Field* ClientDataSet::findField(const QString& name) {
    for (auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& ClientDataSet::fieldByName(const QString& name) {
    if (Field* f = findField(name)) return *f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

bool ClientDataSet::locate(const QString& fieldName, const QVariant& value) {
    const int column = fieldByName(fieldName).index();
    for (int r = 0; r < rowCount_; ++r) {
        const QVariant& v = cell(r, column);
        const bool equal = (v.isNull() && value.isNull())
                        || (!v.isNull() && !value.isNull() && QVariant::compare(v, value) == QPartialOrdering::Equivalent)
                        || (!v.isNull() && !value.isNull() && v.toString() == value.toString());
        if (equal) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

void ClientDataSet::edit() {
    if (current_ < 0) throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (editing_) return;
    editBuffer_.resize(columnCount_);
    for (int c = 0; c < columnCount_; ++c) editBuffer_[c] = cell(current_, c);
    editing_ = true;
}

void ClientDataSet::post() {
    if (!editing_) return;
    editing_ = false;
    for (int c = 0; c < editBuffer_.size(); ++c) setValueAt(current_, c, editBuffer_[c]);
    editBuffer_.clear();
}

void ClientDataSet::cancel() {
    editing_ = false;
    editBuffer_.clear();
}

qsizetype ClientDataSet::cellIndex(int row, int column) const {
    if (row < 0 || row >= rowCount_ || column < 0 || column >= columnCount_)
        throw DatabaseError(QStringLiteral("%1: row %2, column %3 out of range").arg(objectName()).arg(row).arg(column));
    return static_cast<qsizetype>(row) * columnCount_ + column;
}

QVariant ClientDataSet::valueAt(int row, int column) const { return cell(row, column); }

void ClientDataSet::setValueAt(int row, int column, const QVariant& value) {
    const QVariant converted = convert(value, fields_[column]->dataType());
    QVariant& current = cells_[cellIndex(row, column)];
    if (current == converted && current.isNull() == converted.isNull()) return;
    current = converted;
    emit cellChanged(row, column);
}

QVariant ClientDataSet::currentValue(int column) const {
    if (editing_) return editBuffer_.at(column);
    if (current_ < 0) return QVariant();
    return cell(current_, column);
}

void ClientDataSet::setCurrentValue(int column, const QVariant& value) {
    if (!editing_) throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    editBuffer_[column] = convert(value, fields_[column]->dataType());
}

} // namespace vorda::data
