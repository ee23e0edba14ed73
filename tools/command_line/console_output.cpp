// The programs' messages, on top of the platform's console writing.
#include "console_output.h"

namespace vorda::tools {

void printError(const QString& program, const QString& message) {
    writeText(stderr, QStringLiteral("%1: %2\n").arg(program, message));
}

QString whatText(const std::exception& error) { return QString::fromUtf8(error.what()); }

} // namespace vorda::tools
