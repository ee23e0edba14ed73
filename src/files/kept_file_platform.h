#pragma once

// What writing a kept file needs from the operating system (one source file
// per platform: kept_file_posix.cpp, kept_file_win.cpp). The functions that
// fail return false with the reason.

#include <QByteArray>
#include <QString>

class QFile;

namespace vorda::files::platform {

// The file that `path` names, a symbolic link followed to the file it names
// (`path` itself when nothing is there yet); false with the reason for a link
// that names no file.
bool finalPath(const QString& path, QString* resolved, QString* reason);
// Whether the file is marked read-only: no write permission at all in its
// mode on POSIX (as after chmod a-w), the read-only attribute on Windows.
// False when there is no file.
bool isReadOnly(const QString& path);
// Gives the closed file `to` the access rights of the file `from`: its mode
// on POSIX, its access list on Windows (where the file system keeps one).
bool copyAccess(const QString& from, const QString& to, QString* reason);
// Creates the file named by `file`, failing if it exists, and leaves it
// closed; when ownerOnly, only the current user may read or write it, from
// its creation on.
bool createFile(QFile& file, bool ownerOnly, QString* reason);
// Opens the existing file at path for writing as `file`, at its end when
// appending, so that removeFile can remove it while it is open.
bool openForWriting(QFile& file, const QString& path, bool append, QString* reason);
// Makes the open file's data durable.
bool syncFile(QFile& file, QString* reason);
// Puts `from` in the place of `to`, replacing it in one step.
bool replaceFile(const QString& from, const QString& to, QString* reason);
// Makes a rename in the folder durable where the platform needs it asked.
void syncFolder(const QString& folder);
// The path as removeFile takes it, terminator included.
QByteArray nativePath(const QString& path);
// Removes the file; safe inside a signal handler.
void removeFile(const char* nativePath);

} // namespace vorda::files::platform
