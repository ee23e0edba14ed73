// Kept files on POSIX systems: fsync, rename and the interrupt handlers.
#include "report/kept_file_platform.h"

#include <QFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace vorda::report::platform {
namespace {

// What the signal handler may touch: a fixed buffer and a flag.
std::array<char, 4096> interruptPath{};
std::atomic<bool> interruptPathSet{false};

void removeAndEnd(int signal) {
    if (interruptPathSet.load()) ::unlink(interruptPath.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool syncFile(QFile& file, QString* reason) {
    if (::fsync(file.handle()) == 0) return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool replaceFile(const QString& from, const QString& to, QString* reason) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

void setInterruptRemoval(const QByteArray& nativePath) {
    interruptPathSet.store(false);
    if (nativePath.isEmpty() || nativePath.size() >= static_cast<qsizetype>(interruptPath.size())) return;
    std::memcpy(interruptPath.data(), nativePath.constData(), static_cast<std::size_t>(nativePath.size()) + 1);
    interruptPathSet.store(true);
}

void installInterruptRemoval() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace vorda::report::platform
