#include "private_files.h"

#include <QFile>
#include <QRandomGenerator>

#include <stdexcept>

namespace vorda::demo {

QString randomSecret(int length, const QString& alphabet) {
    QString secret;
    for (int i = 0; i < length; ++i) secret += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return secret;
}

void writePrivateFile(const QString& path, const QString& text) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // Narrow an existing file before the secret goes in; a new one is created narrow.
    if (file.exists() && !file.setPermissions(ownerOnly))
        throw std::runtime_error(QStringLiteral("cannot restrict %1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = text.toUtf8();
    auto fail = [&] {
        return std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) || file.write(bytes) != bytes.size()
        || !file.flush())
        throw fail();
    file.close();
    if (file.error() != QFileDevice::NoError) throw fail();
}

} // namespace vorda::demo
