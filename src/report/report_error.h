#pragma once

#include "data/error.h"
#include "files/write_error.h"

#include <utility>

namespace vorda::report {

// A report that cannot be produced as declared (a band taller than a page, a
// missing pipeline, an output that cannot be written).
class ReportError : public Error {
public:
    using Error::Error;
};

// A file the user keeps could not be written (see KeptFile); the earlier
// file, if any, is untouched.
class FileWriteError : public ReportError {
public:
    FileWriteError(const QString& target, const QString& reason)
        : ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(target, reason)),
          target_(target), reason_(reason) {}
    const QString& target() const { return target_; }
    const QString& reason() const { return reason_; }

private:
    QString target_;
    QString reason_;
};

// Runs `write`: to the report's callers a kept file that cannot be written
// is a report error like any other.
template <typename Write>
void throwingReportErrors(Write&& write) {
    try {
        std::forward<Write>(write)();
    } catch (const files::WriteError& error) {
        throw FileWriteError(error.target(), error.reason());
    }
}

// The user stopped a run (Esc or Sair in the preview while pages are made).
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "report run cancelled"; }
};

} // namespace vorda::report
