// Oracle through Qt's QOCI driver: columns typed from the driver's metadata.
#include "data/oracle_backend.h"

#include "data/database_error.h"
#include "data/statement_pulse.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace vorda::data {

namespace {

// What QOCI reports for a column (Qt's qsql_oci.cpp, qMakeOraField and
// qFromOraInf): under QSql::LowPrecisionDouble every NUMBER arrives as a
// double read in binary (no text, so the session's NLS decimal character
// cannot garble it); QSqlField::length() is the NUMBER's precision, 38 when
// it was declared without one, and QSqlField::precision() its scale, -127
// for a NUMBER without precision and for FLOAT; DATE and TIMESTAMP arrive as
// QDateTime, BLOB and RAW as QByteArray, text as QString with length() its
// declared size.
constexpr int kUnconstrainedScale = -127;
constexpr int kOracleMaxPrecision = 38;

ColumnInfo describe(const QSqlField& field) {
    ColumnInfo c;
    c.name = field.name();
    switch (field.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: c.driverType = DriverType::DateTime; break;
    case QMetaType::QByteArray: c.driverType = DriverType::Blob; break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (field.precision() == kUnconstrainedScale) {
            // NUMBER without precision: Oracle's 38 digits, as the embedded
            // engine describes it; FLOAT(b) is binary floating point.
            const bool number = field.length() == kOracleMaxPrecision;
            c.driverType = number ? DriverType::FmtBcd : DriverType::Double;
            c.precision = number ? kOracleMaxPrecision : 0;
            break;
        }
        c.precision = std::max(0, field.length());
        c.scale = std::max(0, field.precision());
        // The decimal limits (18 digits, 4 fractional) decide between BCD and FmtBCD.
        c.driverType = (c.precision <= 18 && c.scale <= 4) ? DriverType::Bcd : DriverType::FmtBcd;
        break;
    default:
        c.driverType = DriverType::String;
        c.precision = std::max(0, field.length());
        break;
    }
    return c;
}

// A number as the layer hands it on: whole values of whole-number columns
// (and of NUMBER without precision) as qint64, all others as double.
QVariant numberValue(const QVariant& v, const ColumnInfo& column) {
    const double d = v.toDouble();
    const bool wholeColumn = column.scale == 0 && column.driverType != DriverType::Double;
    if (wholeColumn && std::trunc(d) == d && std::fabs(d) < 9.0e15) return QVariant(static_cast<qint64>(d));
    return QVariant(d);
}

// Parameters go to the driver with their declared types, so that Oracle
// receives a number as a number and a date as a date, never as text that
// its NLS settings would read.
QVariant bindValue(const Param& p) {
    if (p.isNull()) return QVariant();
    const QVariant& v = p.value();
    switch (p.dataType()) {
    case ParamType::Float:
    case ParamType::Currency: return QVariant(v.toDouble());
    case ParamType::Integer:
    case ParamType::SmallInt:
    case ParamType::Byte: return QVariant(v.toInt());
    case ParamType::LargeInt: return QVariant(v.toLongLong());
    case ParamType::Date: return QVariant(v.toDate());
    case ParamType::DateTime: return QVariant(v.toDateTime());
    case ParamType::String: return QVariant(v.toString());
    case ParamType::Blob: return QVariant(v.toByteArray());
    case ParamType::Unknown: break;
    }
    return v;
}

// The driver's error with its ORA number; QOCI puts Oracle's own message in
// databaseText() (ending with a line break) and the number in nativeErrorCode().
DatabaseError driverError(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return DatabaseError(error.nativeErrorCode().toInt(), text.isEmpty() ? error.text() : text);
}

class OracleBackend final : public Backend {
public:
    OracleBackend(const QString& connectString, const QString& user, const QString& password)
        : name_(QStringLiteral("vorda-oci-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI")))
            throw DatabaseError(QStringLiteral(
                "The Oracle driver (Qt's QOCI plug-in) is not installed. Build Qt's QOCI SQL driver "
                "against the Oracle Instant Client and put it in Qt's sqldrivers plug-in folder, "
                "or use SERVER NAME=sqlite:PATH for the embedded database."));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QOCI"), name_);
        db.setDatabaseName(connectString);
        db.setUserName(user);
        db.setPassword(password);
        if (!db.open()) {
            const DatabaseError error = driverError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw error;
        }
    }

    ~OracleBackend() override {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    ResultSet run(const QString& sql, const QVector<Param>& params) override {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!query.prepare(sql)) throw driverError(query.lastError());
        for (const Param& p : params) query.bindValue(QLatin1Char(':') + p.name(), bindValue(p));
        if (!query.exec()) throw driverError(query.lastError());
        ResultSet result;
        if (!query.isSelect()) return result;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) result.columns.append(describe(record.field(i)));
        // The statement itself waits inside the client library; the rows as they come let the thread answer.
        StatementPulse* const pulse = StatementPulse::current();
        while (query.next()) {
            if (pulse) pulse->beat();
            QVector<QVariant> row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) {
                const QVariant v = query.value(i);
                const ColumnInfo& c = result.columns[i];
                const bool number = c.driverType == DriverType::Bcd || c.driverType == DriverType::FmtBcd
                                 || c.driverType == DriverType::Double;
                row.append(query.isNull(i) ? QVariant() : number ? numberValue(v, c) : v);
            }
            result.rows.append(std::move(row));
        }
        return result;
    }

private:
    QString name_;
};

} // namespace

std::unique_ptr<Backend> openOracleBackend(const QString& connectString, const QString& user,
                                           const QString& password) {
    return std::make_unique<OracleBackend>(connectString, user, password);
}

} // namespace vorda::data
