#include "owner_only_file.h"

#include <QFile>

#include <stdexcept>

namespace vorda::demo {

void restrictToOwner(const QString& path) {
    QFile file(path);
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(QStringLiteral("cannot restrict %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace vorda::demo
