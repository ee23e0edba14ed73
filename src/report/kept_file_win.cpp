// Kept files on Windows: commit to disk, replace in place and the interrupt handlers.
#include "report/kept_file_platform.h"

#include <QFile>

#include <array>
#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <string>

#include <io.h>
#include <windows.h>

namespace vorda::report::platform {
namespace {

std::array<wchar_t, 4096> interruptPath{};
std::atomic<bool> interruptPathSet{false};

void removeAndEnd(int signal) {
    if (interruptPathSet.load()) DeleteFileW(interruptPath.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString lastError() {
    return QString::fromStdWString(std::to_wstring(GetLastError())).prepend(QStringLiteral("erro "));
}

} // namespace

bool syncFile(QFile& file, QString* reason) {
    if (_commit(file.handle()) == 0) return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool replaceFile(const QString& from, const QString& to, QString* reason) {
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *reason = lastError();
    return false;
}

void setInterruptRemoval(const QByteArray& nativePath) {
    interruptPathSet.store(false);
    const QString path = QFile::decodeName(nativePath);
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(interruptPath.size())) return;
    std::memcpy(interruptPath.data(), path.utf16(), (static_cast<std::size_t>(path.size()) + 1) * sizeof(wchar_t));
    interruptPathSet.store(true);
}

void installInterruptRemoval() {
    std::signal(SIGINT, removeAndEnd);
    std::signal(SIGTERM, removeAndEnd);
}

} // namespace vorda::report::platform
