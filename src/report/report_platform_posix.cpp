#include "report/application_arguments.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace vorda::report {

// Layout and PDF need fonts, not a display.
QByteArray reportPlatform(ApplicationUse use) {
    return use == ApplicationUse::Windowless ? QByteArrayLiteral("offscreen") : QByteArray();
}

void nameRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString folder = QDir::tempPath() + QStringLiteral("/vorda-runtime-%1").arg(::geteuid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

} // namespace vorda::report
