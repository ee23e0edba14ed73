#pragma once

#include "data/param.h"
#include "data/result_set.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace vorda::data {

class Connection;

// Statement text added line by line (lines are joined with line breaks) and
// its named parameters, derived from the text.
class Statement : public QObject {
    Q_OBJECT
public:
    explicit Statement(Connection* connection = nullptr, QObject* parent = nullptr);

    // Null once the connection is destroyed: a statement that outlives its
    // session fails as one without a connection instead of reaching freed memory.
    Connection* connection() const;
    void setConnection(Connection* connection);

    void addLine(const QString& line);
    void setLines(const QStringList& lines);
    void clearLines();
    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    ParamList& params() { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

protected:
    ResultSet runStatement();

private:
    QPointer<Connection> connection_;
    QStringList lines_;
    ParamList params_;
};

// A statement that returns rows: open() fetches all of them.
class Query : public Statement {
    Q_OBJECT
public:
    using Statement::Statement;

    void open();
    void close();
    bool active() const { return active_; }
    const ResultSet& result() const { return result_; }
    // The value of a column in the first row; null when there is no row.
    QVariant firstValue(const QString& column) const;

private:
    ResultSet result_;
    bool active_ = false;
};

// A statement that returns nothing (DML, PL/SQL blocks, SET ROLE).
class Command : public Statement {
    Q_OBJECT
public:
    using Statement::Statement;
    void execute();
};

} // namespace vorda::data
