// Kept files on POSIX systems: links followed, read-only files and modes,
// owner-only creation, fsync, rename and the folder's sync.
#include "files/kept_file_platform.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorda::files::platform {
namespace {

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

bool finalPath(const QString& path, QString* resolved, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        *resolved = path;
        return true;
    }
    char buffer[PATH_MAX];
    if (!::realpath(native.constData(), buffer)) {
        *reason = errno == ENOENT ? QStringLiteral("é um link simbólico para um arquivo que não existe") : lastError();
        return false;
    }
    *resolved = QFile::decodeName(buffer);
    return true;
}

bool isReadOnly(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool copyAccess(const QString& from, const QString& to, QString* reason) {
    struct stat info {};
    if (::stat(QFile::encodeName(from).constData(), &info) == 0
        && ::chmod(QFile::encodeName(to).constData(), info.st_mode & 0777) == 0)
        return true;
    *reason = lastError();
    return false;
}

bool createFile(QFile& file, bool ownerOnly, QString* reason) {
    // The mode is given at creation (narrowed further by the umask), never set afterwards.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
    if (!(ownerOnly ? file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner) : file.open(mode))) {
        *reason = file.errorString();
        return false;
    }
    file.close();
    return true;
}

// POSIX removes an open file's name whatever its openers.
bool openForWriting(QFile& file, const QString& path, bool append, QString* reason) {
    file.setFileName(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | (append ? QIODevice::Append : QIODevice::NotOpen)))
        return true;
    *reason = file.errorString();
    return false;
}

bool syncFile(QFile& file, QString* reason) {
    if (::fsync(file.handle()) == 0) return true;
    *reason = lastError();
    return false;
}

bool replaceFile(const QString& from, const QString& to, QString* reason) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    *reason = lastError();
    return false;
}

void syncFolder(const QString& folder) {
    // The file is in place by now: a folder that cannot be synced (some file
    // systems refuse) only means a crash this instant could bring back the
    // old name, so it is no failure of the write.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path) + '\0'; }

void removeFile(const char* nativePath) { ::unlink(nativePath); }

} // namespace vorda::files::platform
