// A stand-in for Qt's QOCI driver that answers from the embedded engine.
//
// What it reproduces, and where that comes from (Qt 6's QOCI driver,
// src/plugins/sqldrivers/oci/qsql_oci.cpp, with Qt's documentation of
// QSqlQuery::setNumericalPrecisionPolicy and of the QOCI driver):
// - records: a NUMBER column's QSqlField has the value type of the query's
//   numerical precision policy (HighPrecision: QString, LowPrecisionDouble:
//   double, LowPrecisionInt64: qlonglong, LowPrecisionInt32: int);
//   length() is the NUMBER's precision, 38 when it has none, and precision()
//   its scale, -127 for a NUMBER without precision (expressions such as
//   COUNT(*) included); DATE arrives as QDateTime, BLOB as QByteArray, text
//   as QString with length() its declared size. No sqlType() is set.
// - values: under HighPrecision a NUMBER is the text Oracle writes for it
//   with the session's NLS decimal character; under LowPrecisionDouble the
//   binary double; a null is a null QVariant of the column's type.
// - binding: named placeholders, a value bound by its QVariant type (int and
//   qlonglong as integers, double as floating point, QString as text,
//   QDate/QDateTime as dates, QByteArray as bytes, a null as NULL).
// - errors: QSqlError with Oracle's message plus a line break as
//   databaseText() and the ORA number as nativeErrorCode().
// - features: prepared queries, named placeholders, BLOBs, low-precision
//   numbers; no query size.
// Not reproduced: OCI itself (network, character sets, LOB streaming, the
// statement cache); the engine's own type and value semantics stand in for
// the server's.
#include "oracle_driver_double.h"

#include "data/database_error.h"
#include "data/embedded/embedded_backend.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <cmath>
#include <memory>

namespace vorda::data::test {

namespace {

QChar decimalCharacter = u'.';

constexpr int kUnconstrainedScale = -127;

bool isNumber(DriverType type) {
    return type == DriverType::Bcd || type == DriverType::FmtBcd || type == DriverType::Integer
        || type == DriverType::Double;
}

QMetaType numberType(QSql::NumericalPrecisionPolicy policy) {
    switch (policy) {
    case QSql::LowPrecisionInt32: return QMetaType::fromType<int>();
    case QSql::LowPrecisionInt64: return QMetaType::fromType<qlonglong>();
    case QSql::LowPrecisionDouble: return QMetaType::fromType<double>();
    case QSql::HighPrecision: break;
    }
    return QMetaType::fromType<QString>();
}

QSqlField fieldFor(const ColumnInfo& column, QSql::NumericalPrecisionPolicy policy) {
    switch (column.driverType) {
    case DriverType::DateTime: return QSqlField(column.name, QMetaType::fromType<QDateTime>());
    case DriverType::Blob: return QSqlField(column.name, QMetaType::fromType<QByteArray>());
    case DriverType::String: {
        QSqlField field(column.name, QMetaType::fromType<QString>());
        field.setLength(column.precision);
        return field;
    }
    default: break;
    }
    QSqlField field(column.name, numberType(policy));
    // Expressions are NUMBER without precision to Oracle.
    const bool declared = column.driverType == DriverType::Bcd || column.driverType == DriverType::FmtBcd;
    field.setLength(declared && column.precision > 0 ? column.precision : 38);
    field.setPrecision(declared && column.precision > 0 ? column.scale : kUnconstrainedScale);
    return field;
}

// Oracle's text for a number: no exponent, no trailing zeros, no leading zero
// before the decimal character.
QString oracleNumberText(double value) {
    QString text = QString::number(value, 'f', 15);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    text.replace(u'.', decimalCharacter);
    return text;
}

QVariant numberValue(const QVariant& v, QSql::NumericalPrecisionPolicy policy) {
    const double d = v.toDouble();
    switch (policy) {
    case QSql::LowPrecisionInt32: return QVariant(static_cast<int>(std::llround(d)));
    case QSql::LowPrecisionInt64: return QVariant(static_cast<qlonglong>(std::llround(d)));
    case QSql::LowPrecisionDouble: return QVariant(d);
    case QSql::HighPrecision: break;
    }
    return QVariant(oracleNumberText(d));
}

Param paramFor(const QString& name, const QVariant& v) {
    Param p(name);
    if (v.isNull()) return p;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: p.setAsLargeInt(v.toLongLong()); break;
    case QMetaType::Double: p.setAsFloat(v.toDouble()); break;
    case QMetaType::QDate: p.setAsDate(v.toDate()); break;
    case QMetaType::QDateTime: p.setAsDateTime(v.toDateTime()); break;
    case QMetaType::QByteArray: p.setValue(ParamType::Blob, v); break;
    default: p.setAsString(v.toString()); break;
    }
    return p;
}

QSqlError oracleError(const QString& driverText, const DatabaseError& error, QSqlError::ErrorType type) {
    return QSqlError(driverText, error.message() + QLatin1Char('\n'), type, QString::number(error.oraCode()));
}

class OracleDriverDouble;

class OracleResultDouble final : public QSqlResult {
public:
    explicit OracleResultDouble(const OracleDriverDouble* driver);

protected:
    bool prepare(const QString&) override { return true; }
    bool exec() override;
    bool reset(const QString& query) override { return savePrepare(query) && exec(); }
    QVariant data(int i) override { return rows_.at(at()).at(i); }
    bool isNull(int i) override { return nulls_.at(at()).at(i); }
    bool fetch(int i) override {
        if (i < 0 || i >= rows_.size()) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(rows_.size()) - 1); }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override { return record_; }

private:
    const OracleDriverDouble* driver_;
    QSqlRecord record_;
    QVector<QVector<QVariant>> rows_;
    QVector<QVector<bool>> nulls_;
};

class OracleDriverDouble final : public QSqlDriver {
public:
    bool hasFeature(DriverFeature feature) const override {
        switch (feature) {
        case Transactions:
        case LastInsertId:
        case BLOB:
        case PreparedQueries:
        case NamedPlaceholders:
        case BatchOperations:
        case LowPrecisionNumbers:
        case Unicode: return true;
        default: return false;
        }
    }

    bool open(const QString& db, const QString& user, const QString& password, const QString&, int,
              const QString&) override {
        try {
            engine_ = embedded::openEmbeddedBackend(db, user, password);
        } catch (const DatabaseError& error) {
            setLastError(oracleError(QStringLiteral("Unable to logon"), error, QSqlError::ConnectionError));
            setOpenError(true);
            return false;
        }
        setOpen(true);
        setOpenError(false);
        return true;
    }

    void close() override {
        engine_.reset();
        setOpen(false);
        setOpenError(false);
    }

    QSqlResult* createResult() const override { return new OracleResultDouble(this); }

    Backend& engine() const { return *engine_; }

private:
    std::unique_ptr<Backend> engine_;
};

OracleResultDouble::OracleResultDouble(const OracleDriverDouble* driver) : QSqlResult(driver), driver_(driver) {}

bool OracleResultDouble::exec() {
    record_.clear();
    rows_.clear();
    nulls_.clear();
    QVector<Param> params;
    const QVariantList values = boundValues();
    for (int i = 0; i < values.size(); ++i) {
        QString name = boundValueName(i);
        if (name.startsWith(u':')) name.remove(0, 1);
        params.append(paramFor(name, values.at(i)));
    }
    ResultSet result;
    try {
        result = driver_->engine().run(lastQuery(), params);
    } catch (const DatabaseError& error) {
        setLastError(oracleError(QStringLiteral("Unable to execute statement"), error, QSqlError::StatementError));
        return false;
    }
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    for (const ColumnInfo& column : result.columns) record_.append(fieldFor(column, policy));
    for (const QVector<QVariant>& row : result.rows) {
        QVector<QVariant> values(row.size());
        QVector<bool> nulls(row.size());
        for (int c = 0; c < row.size(); ++c) {
            const QMetaType type = record_.field(c).metaType();
            nulls[c] = row[c].isNull();
            if (nulls[c]) values[c] = QVariant(type);
            else if (isNumber(result.columns[c].driverType)) values[c] = numberValue(row[c], policy);
            else values[c] = row[c];
        }
        rows_.append(std::move(values));
        nulls_.append(std::move(nulls));
    }
    setSelect(!result.columns.isEmpty());
    setAt(QSql::BeforeFirstRow);
    setActive(true);
    return true;
}

} // namespace

void registerOracleDriverDouble() {
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QStringLiteral("QOCI"), new QSqlDriverCreator<OracleDriverDouble>);
        return true;
    }();
    (void)registered;
}

void setOracleDoubleDecimalCharacter(QChar character) { decimalCharacter = character; }

} // namespace vorda::data::test
