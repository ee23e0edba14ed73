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
    if (value == database_) return;
    closeForChange();
    database_ = value;
}

void Connection::setUserName(const QString& value) {
    if (value == userName_) return;
    closeForChange();
    userName_ = value;
}

void Connection::setPassword(const QString& value) {
    if (value == password_) return;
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
            if (current == value) return;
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
