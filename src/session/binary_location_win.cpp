#include "session/binary_location.h"

#include <QDir>

#include <windows.h>

namespace vorda::session {

namespace {

// GetModuleFileNameW truncates silently; a full buffer means "try larger".
QString moduleFileName(HMODULE module) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return QDir::fromNativeSeparators(QString::fromWCharArray(buffer.data(), length));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

QString processExecutablePath() { return moduleFileName(nullptr); }

QString binaryPathOf(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return {};
    return moduleFileName(module);
}

} // namespace vorda::session
