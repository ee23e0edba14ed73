// Temporary files beside their targets, removed unless committed, also when a
// signal ends the program.
#include "pending_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace vorda::demo {

namespace {

// The signal handler may only read plain memory: the paths to remove live in
// fixed slots, each marked used only once its path is complete.
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;
std::array<std::array<char, kPathBytes>, kSlots> pendingPaths;
std::array<volatile std::sig_atomic_t, kSlots> slotUsed{};

extern "C" void removePendingFiles(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (slotUsed[i]) std::remove(pendingPaths[i].data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installSignalHandlers() {
    static const bool installed = [] {
        std::signal(SIGINT, removePendingFiles);
        std::signal(SIGTERM, removePendingFiles);
        return true;
    }();
    (void)installed;
}

int reserveSlot(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= qsizetype(kPathBytes)) throw std::runtime_error("path too long: " + native.toStdString());
    for (int i = 0; i < kSlots; ++i) {
        if (slotUsed[i]) continue;
        std::memcpy(pendingPaths[i].data(), native.constData(), std::size_t(native.size()) + 1);
        slotUsed[i] = 1;
        return i;
    }
    throw std::runtime_error("too many files written at once");
}

std::runtime_error failure(const QString& what) { return std::runtime_error(what.toStdString()); }

} // namespace

PendingFile::PendingFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
    installSignalHandlers();
    const QFileInfo info(target_);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) throw failure(QStringLiteral("cannot write beside %1: %2").arg(target_, file.errorString()));
    path_ = file.fileName();
    file.close();
    try {
        track(path_);
    } catch (...) {
        QFile::remove(path_);
        throw;
    }
}

PendingFile::~PendingFile() {
    if (!committed_)
        for (const QString& path : tracked_) QFile::remove(path);
    for (int slot : slots_) slotUsed[slot] = 0;
}

void PendingFile::track(const QString& path) {
    slots_.append(reserveSlot(path));
    tracked_.append(path);
}

void PendingFile::alsoRemove(const QString& companion) { track(companion); }

void PendingFile::commit() {
    // std::filesystem::rename replaces an existing target in one step on
    // every platform (QFile::rename refuses to).
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(path_.toStdU16String()),
                            std::filesystem::path(target_.toStdU16String()), error);
    if (error) throw failure(QStringLiteral("cannot replace %1: %2").arg(target_, QString::fromStdString(error.message())));
    committed_ = true;
    for (int slot : slots_) slotUsed[slot] = 0;
    slots_.clear();
}

} // namespace vorda::demo
