#pragma once

// The error base is a header of its own with no library behind it: files
// derive from it without linking the data-access layer.
#include "data/error.h"

namespace vorda::files {

// A file the user keeps could not be written (see KeptFile); the earlier
// file, if any, is untouched.
class WriteError : public Error {
public:
    WriteError(const QString& target, const QString& reason)
        : Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(target, reason)), target_(target),
          reason_(reason) {}
    const QString& target() const { return target_; }
    const QString& reason() const { return reason_; }

private:
    QString target_;
    QString reason_;
};

} // namespace vorda::files
