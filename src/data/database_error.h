#pragma once

#include <QString>
#include <stdexcept>

namespace vorda::data {

// Every failure of the data-access layer, carrying the database's own message
// (for Oracle and the embedded engine alike, "ORA-nnnnn: ...").
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace vorda::data
