#pragma once

#include "data/backend.h"
#include "data/type_map.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

namespace vorda::data {

// One database connection. "SERVER NAME" of the form "sqlite:PATH" opens the
// embedded engine; anything else is an Oracle connect string reached through
// Qt's QOCI driver. There is no login prompt. A statement on a closed
// connection opens it first (the after-connect handler runs before the
// statement), and every statement commits on its own.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    const QString& database() const { return database_; }
    void setDatabase(const QString& value);
    const QString& userName() const { return userName_; }
    void setUserName(const QString& value);
    const QString& password() const { return password_; }
    void setPassword(const QString& value);

    // Extra parameters kept with the connection ("DEFAULT COMPANY"); names
    // compared without regard to case. The layer itself does not read them.
    QString param(const QString& name) const;
    void setParam(const QString& name, const QString& value);
    const QVector<std::pair<QString, QString>>& params() const { return params_; }

    // Runs after every successful connect. When it throws, the connection
    // stays open and the error reaches whoever caused the connect.
    void setAfterConnect(std::function<void()> handler) { afterConnect_ = std::move(handler); }

    TypeMap& typeMap() { return typeMap_; }
    const TypeMap& typeMap() const { return typeMap_; }

    bool connected() const { return backend_ != nullptr; }
    void open();
    // Refused (ORA-03127) while a statement runs, as from its statement pulse.
    void close();

    // Opens the connection if needed and runs one statement. Another
    // statement started while this one runs (from its statement pulse) is
    // refused with ORA-03127.
    ResultSet run(const QString& sql, const QVector<Param>& params);

signals:
    void afterDisconnect();

private:
    // Setting a parameter of an open connection closes it, without error,
    // even when the value is unchanged: the host's repeated DBSyncXE must
    // give a new session with the set-up run again.
    void closeForChange();
    void refuseWhileRunning() const;

    QString database_, userName_, password_;
    QVector<std::pair<QString, QString>> params_;
    std::function<void()> afterConnect_;
    TypeMap typeMap_;
    std::unique_ptr<Backend> backend_;
    bool running_ = false;  // a statement is under way
};

} // namespace vorda::data
