#pragma once

// What writing a kept file needs from the operating system (one source file
// per platform: kept_file_posix.cpp, kept_file_win.cpp).

#include <QByteArray>
#include <QString>

class QFile;

namespace vorda::report::platform {

// Makes the open file's data durable; false with errno-style reason on failure.
bool syncFile(QFile& file, QString* reason);
// Puts `from` in the place of `to`, replacing it in one step.
bool replaceFile(const QString& from, const QString& to, QString* reason);
// The temporary file that an interrupt removes (empty: none).
void setInterruptRemoval(const QByteArray& nativePath);
// Installs SIGINT and SIGTERM handlers that remove it and end the program.
void installInterruptRemoval();

} // namespace vorda::report::platform
