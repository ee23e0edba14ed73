#include "private_files.h"

#include "owner_only_file.h"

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
    QFile file(path);
    const auto cannotWrite = [&] {
        return std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    };
    // The file is narrowed before the secret goes in: a new one while empty.
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) throw cannotWrite();
        file.close();
    }
    restrictToOwner(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
        throw cannotWrite();
}

} // namespace vorda::demo
