#include "session/binary_location.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace vorda::session {

QString processExecutablePath() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

QString binaryPathOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace vorda::session
