#pragma once

#include <QString>

#include <stdexcept>

namespace vorda {

// The base of the module's own errors: the message a user reads and, where
// the failure has one, its code (a database error's ORA number); 0 when the
// failure has none. The window layer shows any of them the same way.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString& message() const { return message_; }
    int code() const { return code_; }

private:
    QString message_;
    int code_;
};

} // namespace vorda
