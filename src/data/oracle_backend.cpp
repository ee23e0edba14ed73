#include "data/oracle_backend.h"

#include "data/database_error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace vorda::data {

namespace {

QVariant bindValue(const Param& p) {
    if (p.isNull()) return QVariant();
    return p.value();
}

ColumnInfo describe(const QSqlField& field) {
    ColumnInfo c;
    c.name = field.name();
    c.precision = field.length() < 0 ? 0 : field.length();
    c.scale = field.precision() < 0 ? 0 : field.precision();
    switch (field.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: c.driverType = DriverType::DateTime; break;
    case QMetaType::QByteArray: c.driverType = DriverType::Blob; break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // OCI reports NUMBER(p,s); the decimal limits decide between BCD and FmtBCD.
        c.driverType = (c.precision <= 18 && c.scale <= 4) ? DriverType::Bcd : DriverType::FmtBcd;
        break;
    default: c.driverType = DriverType::String; break;
    }
    return c;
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
            const QString message = db.lastError().databaseText();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DatabaseError(message);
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
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query.prepare(sql)) throw DatabaseError(query.lastError().databaseText());
        for (const Param& p : params) query.bindValue(QLatin1Char(':') + p.name(), bindValue(p));
        if (!query.exec()) throw DatabaseError(query.lastError().databaseText());
        ResultSet result;
        if (!query.isSelect()) return result;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) result.columns.append(describe(record.field(i)));
        while (query.next()) {
            QVector<QVariant> row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) {
                QVariant v = query.value(i);
                const ColumnInfo& c = result.columns[i];
                if (!v.isNull() && (c.driverType == DriverType::Bcd || c.driverType == DriverType::FmtBcd)) {
                    const QString text = v.toString();
                    bool whole = false;
                    const qlonglong n = text.toLongLong(&whole);
                    v = whole ? QVariant(n) : QVariant(text.toDouble());
                }
                row.append(v);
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
