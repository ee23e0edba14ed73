#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace vorda::module {

// A failure as a host that is not C++ receives it: the message in the host's
// ANSI code page and in UTF-16, and the ORA number (0 where there is none).
struct HostFailure {
    QString message;
    int oraNumber = 0;

    QByteArray ansiMessage() const;
    std::u16string utf16Message() const;
};

// What the failure in flight tells the host; nothing for the silent abort,
// which ends a user action without a message and so reaches no host either.
std::optional<HostFailure> describeFailure(const std::exception_ptr& failure);

// Appends the failure to the module's notification log, where it can be read
// when a host shows only the exception's code. The log's own failure is
// dropped: the host is told of the first one.
void logFailure(const HostFailure& failure);

} // namespace vorda::module
