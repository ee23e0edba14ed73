#include "data/connection.h"

#include "data/database_error.h"
#include "data/embedded/embedded_backend.h"
#include "data/oracle_backend.h"

namespace vorda::data {

namespace {
const QString kEmbeddedPrefix = QStringLiteral("sqlite:");

// Marks the connection busy for the length of one statement.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

} // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() = default;

void Connection::refuseWhileRunning() const {
    // Only a statement pulse can get here: an event it let through wants the
    // session that the statement still holds.
    if (running_)
        throw DatabaseError(3127, QStringLiteral("ORA-03127: no new operations allowed until the active operation ends"));
}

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
    refuseWhileRunning();
    backend_.reset();
    emit afterDisconnect();
}

ResultSet Connection::run(const QString& sql, const QVector<Param>& params) {
    refuseWhileRunning();
    open();
    const Running running(running_);
    return backend_->run(sql, params);
}

} // namespace vorda::data
