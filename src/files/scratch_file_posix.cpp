// Scratch files on POSIX: Qt's temporary file, which on Linux has no name
// at all as long as none is asked of it.

#include "files/scratch_file.h"

#include <QTemporaryFile>

namespace vorda::files {

std::unique_ptr<QFile> openScratchFile(QString* reason) {
    auto file = std::make_unique<QTemporaryFile>();
    if (file->open()) return file;
    *reason = file->errorString();
    return nullptr;
}

} // namespace vorda::files
