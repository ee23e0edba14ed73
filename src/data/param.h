#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace vorda::data {

enum class ParamType { Unknown, Float, Currency, Integer, SmallInt, Byte, LargeInt, Date, DateTime, String, Blob };

// A named statement parameter. Every occurrence of the name in the text takes
// this one value.
class Param {
public:
    Param() = default;
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    ParamType dataType() const { return type_; }
    void setDataType(ParamType type) { type_ = type; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }

    void setValue(ParamType type, const QVariant& value);
    void setAsFloat(double v) { setValue(ParamType::Float, v); }
    void setAsCurrency(double v) { setValue(ParamType::Currency, v); }
    void setAsInteger(qint32 v) { setValue(ParamType::Integer, v); }
    void setAsSmallInt(qint16 v) { setValue(ParamType::SmallInt, v); }
    void setAsLargeInt(qint64 v) { setValue(ParamType::LargeInt, v); }
    void setAsDate(const QDate& v) { setValue(ParamType::Date, v); }
    void setAsDateTime(const QDateTime& v) { setValue(ParamType::DateTime, v); }
    void setAsString(const QString& v) { setValue(ParamType::String, v); }
    void clear() { value_ = QVariant(); }

private:
    QString name_;
    ParamType type_ = ParamType::Unknown;
    QVariant value_;
};

// The parameters of one statement, in order of first occurrence; names are
// matched without regard to case.
class ParamList {
public:
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    // The parameter of that name; throws DatabaseError when the statement has none.
    Param& byName(const QString& name);
    const QVector<Param>& items() const { return items_; }
    int count() const { return items_.size(); }

    // Rebuilds the list from a statement text, keeping the values of names
    // that remain.
    void parseFrom(const QString& sql);

private:
    QVector<Param> items_;
};

// The ":name" placeholders of an SQL text in order of occurrence (repeats
// included), skipping string literals, quoted identifiers, comments and ":=".
QStringList placeholderNames(const QString& sql);

} // namespace vorda::data
