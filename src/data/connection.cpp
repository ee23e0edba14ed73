#include "data/connection.h"

#include "data/database_error.h"
#include "data/embedded/embedded_backend.h"
#include "data/oracle_backend.h"

namespace vorda::data {

namespace {
const QString kEmbeddedPrefix = QStringLiteral("sqlite:");
}

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() = default;

void Connection::closeForChange() {
    if (connected()) close();
}

void Connection::setDatabase(const QString& value) {
    closeForChange();
    database_ = value;
}

void Connection::setUserName(const QString& value) {
    closeForChange();
    userName_ = value;
}

void Connection::setPassword(const QString& value) {
    closeForChange();
    password_ = value;
}

QString Connection::param(const QString& name) const {
    for (const auto& [key, value] : params_)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

void Connection::setParam(const QString& name, const QString& value) {
    for (auto& [key, current] : params_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            closeForChange();
            current = value;
            return;
        }
    }
    closeForChange();
    params_.append({name, value});
}

void Connection::open() {
    if (connected()) return;
    // Without this the Oracle client would try a default database, or the
    // caller would read that the driver is missing.
    if (database_.trimmed().isEmpty())
        throw DatabaseError(12162, QStringLiteral("ORA-12162: TNS:net service name is incorrectly specified (the "
                                           "connection gives no \"SERVER NAME\": the database to connect to)"));
    if (database_.startsWith(kEmbeddedPrefix))
        backend_ = embedded::openEmbeddedBackend(database_.mid(kEmbeddedPrefix.size()), userName_, password_);
    else
        backend_ = openOracleBackend(database_, userName_, password_);
    if (afterConnect_) afterConnect_();
}

void Connection::close() {
    if (!connected()) return;
    backend_.reset();
    emit afterDisconnect();
}

ResultSet Connection::run(const QString& sql, const QVector<Param>& params) {
    open();
    return backend_->run(sql, params);
}

} // namespace vorda::data
