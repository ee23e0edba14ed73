#pragma once

#include <QFile>

#include <memory>

namespace vorda::files {

// A file for a run's own data that nobody keeps (the pages of a run waiting
// for its page count), open for reading and writing, in the system's
// temporary folder. It goes when closed, and with the process however that
// ends: unnamed on Linux, delete-on-close on Windows. Nothing when it cannot
// be made, with the reason.
std::unique_ptr<QFile> openScratchFile(QString* reason);

} // namespace vorda::files
