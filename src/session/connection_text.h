#pragma once

#include <QString>
#include <QStringList>

namespace vorda::data {
class Connection;
}

namespace vorda::session {

// The host's connection text: NAME=VALUE lines ended by CR LF, LF or CR.
// Names are matched without regard to case, the first occurrence counts, an
// absent name is empty, and the value is everything after the first "=".
class ConnectionText {
public:
    explicit ConnectionText(const QString& text);
    // From the host's Windows-1252 bytes.
    static ConnectionText fromAnsi(const char* text);

    QString value(const QString& name) const;

    // Sets database, user name, password and "DEFAULT COMPANY" on the
    // connection; a change closes it if it is open.
    void applyTo(data::Connection& connection) const;

private:
    QStringList lines_;
};

} // namespace vorda::session
