#include "owner_only_check.h"

#include <QFile>

#include <sys/stat.h>

namespace vorda::test {

bool onlyOwnerHasAccess(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 0777) == 0600;
}

std::optional<QString> ownerOnlyCannotBeChecked() { return std::nullopt; }

} // namespace vorda::test
