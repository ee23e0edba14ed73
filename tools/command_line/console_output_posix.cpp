// Terminals take the locale's encoding like files and pipes do.
#include "console_output.h"

#include <unistd.h>

namespace vorda::tools {

void writeText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

} // namespace vorda::tools
