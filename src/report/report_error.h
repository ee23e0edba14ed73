#pragma once

#include <QString>
#include <stdexcept>

namespace vorda::report {

// A report that cannot be produced as declared (a band taller than a page, a
// missing pipeline, an output that cannot be written).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace vorda::report
