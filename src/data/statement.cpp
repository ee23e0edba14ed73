#include "data/statement.h"

#include "data/connection.h"
#include "data/database_error.h"

namespace vorda::data {

Statement::Statement(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}

Connection* Statement::connection() const { return connection_; }

void Statement::setConnection(Connection* connection) { connection_ = connection; }

void Statement::addLine(const QString& line) {
    lines_.append(line);
    params_.parseFrom(text());
}

void Statement::setLines(const QStringList& lines) {
    lines_ = lines;
    params_.parseFrom(text());
}

void Statement::clearLines() {
    lines_.clear();
    params_.parseFrom(QString());
}

ResultSet Statement::runStatement() {
    if (!connection_) throw DatabaseError(QStringLiteral("%1: no connection").arg(objectName()));
    return connection_->run(text(), params_.items());
}

void Query::open() {
    close();
    result_ = runStatement();
    active_ = true;
}

void Query::close() {
    result_ = ResultSet();
    active_ = false;
}

QVariant Query::firstValue(const QString& column) const {
    const int index = result_.columnIndex(column);
    if (index < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(column));
    return result_.rows.isEmpty() ? QVariant() : result_.rows.first()[index];
}

void Command::execute() { runStatement(); }

} // namespace vorda::data
