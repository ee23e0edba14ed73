#pragma once

#include "data/field_type.h"
#include "data/result_set.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace vorda::data {

class Query;
class ClientDataSet;

// Update flags a provider reads from each field.
enum ProviderFlag : unsigned { pfInUpdate = 1u, pfInWhere = 2u, pfInKey = 4u, pfHidden = 8u };
using ProviderFlags = unsigned;

// Reads a query's whole result for a client data set.
class DataSetProvider : public QObject {
    Q_OBJECT
public:
    explicit DataSetProvider(QObject* parent = nullptr) : QObject(parent) {}
    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* query) { dataSet_ = query; }
    // Runs the query with the parameter values it holds now and returns all rows.
    ResultSet fetch();

private:
    Query* dataSet_ = nullptr;
};

// One column of a client data set, read and written at the current row.
class Field {
public:
    Field(ClientDataSet* owner, int index, QString name, FieldType type, int size);

    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    int index() const { return index_; }

    ProviderFlags providerFlags() const { return flags_; }
    void setProviderFlags(ProviderFlags flags) { flags_ = flags; }
    bool required() const { return required_; }
    void setRequired(bool value) { required_ = value; }

    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const;   // numbers without grouping, dates in the module's short date format and hh:nn:ss
    double asFloat() const;
    qint64 asInteger() const;   // rounded; throws ORA-01426 beyond qint64
    QDateTime asDateTime() const;

    // Only while the data set is being edited; the change stays local.
    void setValue(const QVariant& value);

private:
    ClientDataSet* owner_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    ProviderFlags flags_ = pfInUpdate | pfInWhere;
    bool required_ = false;
};

// A full in-memory copy of a query's result, traversed with a current row.
// Local edits never reach the database. Closing and opening again re-runs the
// query with the parameter values of that moment.
class ClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit ClientDataSet(QObject* parent = nullptr);
    ~ClientDataSet() override;

    DataSetProvider* provider() const { return provider_; }
    void setProvider(DataSetProvider* provider) { provider_ = provider; }

    void open();
    void close();
    bool active() const { return active_; }
    // Loads a result directly (used where rows come from elsewhere). The rows
    // are taken over, not copied: pass a result you no longer need by move.
    void openWith(ResultSet result, const class TypeMap* typeMap = nullptr);

    int recordCount() const { return rowCount_; }
    int recNo() const { return current_; }  // 0-based; -1 when empty
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rowCount_ == 0; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) { return *fields_[index]; }
    Field* findField(const QString& name);
    // Throws DatabaseError "Field 'X' not found" for an unknown name.
    Field& fieldByName(const QString& name);

    // Moves to the first row whose field equals the value; false (and no move) if none.
    bool locate(const QString& fieldName, const QVariant& value);

    void edit();
    void post();
    void cancel();
    bool editing() const { return editing_; }

    QVariant valueAt(int row, int column) const;
    // Local change of one cell of any row (what a grid's check box does).
    void setValueAt(int row, int column, const QVariant& value);

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void cellChanged(int row, int column);

private:
    friend class Field;
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);

    DataSetProvider* provider_ = nullptr;
    std::vector<std::unique_ptr<Field>> fields_;
    // Position of a cell in cells_; throws for one outside the rows and columns.
    qsizetype cellIndex(int row, int column) const;
    const QVariant& cell(int row, int column) const { return cells_.at(cellIndex(row, column)); }

    // All rows in one block, row after row: one allocation to fill and to free.
    QVector<QVariant> cells_;
    int columnCount_ = 0;
    int rowCount_ = 0;
    QVector<QVariant> editBuffer_;
    int current_ = -1;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool editing_ = false;
};

} // namespace vorda::data
