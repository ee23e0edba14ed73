#include "data/embedded/password_hash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vorda::data::embedded {

namespace {

QByteArray digest(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

SaltedHash hashPassword(const QString& password) {
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / int(sizeof(quint32)));
    return SaltedHash{QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest(salt, password).toHex())};
}

bool passwordMatches(const QString& password, const SaltedHash& stored) {
    const QByteArray expected = QByteArray::fromHex(stored.hash.toLatin1());
    const QByteArray actual = digest(QByteArray::fromHex(stored.salt.toLatin1()), password);
    if (expected.size() != actual.size()) return false;
    // Compare every byte, so the time taken says nothing about the password.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i) difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return difference == 0;
}

} // namespace vorda::data::embedded
