#pragma once

// What writing a kept file needs from the operating system (one source file
// per platform: kept_file_posix.cpp, kept_file_win.cpp). The functions that
// fail return false with the reason.

#include <QByteArray>
#include <QString>

class QFile;

namespace vorda::files::platform {

// Creates the file named by `file`, failing if it exists, and leaves it
// closed; when ownerOnly, only the current user may read or write it, from
// its creation on.
bool createFile(QFile& file, bool ownerOnly, QString* reason);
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
