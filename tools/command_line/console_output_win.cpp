// A Windows console shows text in its own (OEM) code page; written as wide
// characters it shows every letter whatever that page is. Redirected output
// stays in the ANSI code page, as Windows programs write files.
#include "console_output.h"

#include <io.h>
#include <windows.h>

#include <string>

namespace vorda::tools {

namespace {

// The console that the stream writes to, or null when it is redirected.
HANDLE consoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

void writeText(std::FILE* stream, const QString& text) {
    std::fflush(stream);  // what went through the stream before shows first
    if (const HANDLE console = consoleOf(stream)) {
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool isTerminal(std::FILE* stream) { return consoleOf(stream) != nullptr; }

} // namespace vorda::tools
