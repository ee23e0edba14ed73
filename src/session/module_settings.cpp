#include "session/module_settings.h"

#include "session/binary_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace vorda::session {

namespace {

const QString kFileName = QStringLiteral("vorda.ini");

// The folder of the binary that holds this function: the module library when
// the host loaded it, the program itself when linked in statically.
QString folderOfThisBinary() {
    const QString binary = binaryPathOf(reinterpret_cast<const void*>(&folderOfThisBinary));
    return binary.isEmpty() ? QDir::currentPath() : QFileInfo(binary).absolutePath();
}

} // namespace

QString ModuleSettings::defaultPath() {
    const QString fromEnvironment = qEnvironmentVariable("VORDA_SETTINGS");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QDir(folderOfThisBinary()).filePath(kFileName);
}

ModuleSettings ModuleSettings::load() { return loadFrom(defaultPath()); }

ModuleSettings ModuleSettings::loadFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return parse(QString(), path);
    return parse(QString::fromUtf8(file.readAll()), path);
}

ModuleSettings ModuleSettings::parse(const QString& text, const QString& path) {
    ModuleSettings settings;
    settings.path_ = path;
    for (const QString& rawLine : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'[')) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        settings.values_.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return settings;
}

QString ModuleSettings::value(const QString& name) const {
    for (const auto& [key, value] : values_)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

QString ModuleSettings::rolePassword() const {
    const QString password = value(kRolePassword);
    if (password.isEmpty())
        throw std::runtime_error(
            QStringLiteral("A senha do papel VORDA_USER não está configurada: defina \"%1\" em %2.")
                .arg(kRolePassword, path_)
                .toStdString());
    // The password is written into SET ROLE as it stands, so only the characters
    // of an Oracle identifier may pass; anything else could change the statement.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_$#]+$"));
    if (!identifier.match(password).hasMatch())
        throw std::runtime_error(
            QStringLiteral("A senha do papel VORDA_USER em %1 (\"%2\") tem caracteres não permitidos: "
                           "use apenas letras, dígitos, _, $ e #.")
                .arg(path_, kRolePassword)
                .toStdString());
    return password;
}

} // namespace vorda::session
