#include "session/connection_file.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vorda::session {

QString readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot read %1: %2").arg(path, file.errorString())));
    return QString::fromUtf8(file.readAll());
}

void useSettingsBeside(const QString& connectionFile) {
    if (!qEnvironmentVariableIsEmpty("VORDA_SETTINGS")) return;
    QString base = connectionFile;
    if (base.endsWith(QLatin1String(".conn"))) base.chop(5);
    const QString settings = base + QStringLiteral(".ini");
    if (QFileInfo::exists(settings)) qputenv("VORDA_SETTINGS", QFile::encodeName(QFileInfo(settings).absoluteFilePath()));
}

} // namespace vorda::session
