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
    const QByteArray bytes = text.toUtf8();
    auto fail = [&] {
        return std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    };
    // The file is narrowed before the secret goes in: a new one while empty.
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) throw fail();
        file.close();
    }
    restrictToOwner(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw fail();
    file.close();
    if (file.error() != QFileDevice::NoError) throw fail();
}

} // namespace vorda::demo
