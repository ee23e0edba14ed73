// Account and role passwords of the embedded engine, kept as slow salted hashes.
#include "data/embedded/password_hash.h"

#include "data/database_error.h"

#include <QCryptographicHash>

#include <sodium.h>

namespace vorda::data::embedded {

namespace {

// Argon2id at OWASP's minimum for interactive logins (two passes over
// 19 MiB): slow enough to make guessing a weak password costly, quick enough
// for the session set-up that checks two passwords at every connect.
constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemoryBytes = 19u * 1024u * 1024u;

const QString kArgon2idPrefix = QStringLiteral("$argon2id$");

void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw DatabaseError(QStringLiteral("libsodium could not be initialised"));
}

bool isArgon2id(const SaltedHash& stored) { return stored.hash.startsWith(kArgon2idPrefix); }

// The format of files written before Argon2id: one SHA-256 of salt and
// password, both in hexadecimal.
bool legacyMatches(const QString& password, const SaltedHash& stored) {
    const QByteArray expected = QByteArray::fromHex(stored.hash.toLatin1());
    const QByteArray actual = QCryptographicHash::hash(QByteArray::fromHex(stored.salt.toLatin1()) + password.toUtf8(),
                                                       QCryptographicHash::Sha256);
    return expected.size() == actual.size() && sodium_memcmp(expected.constData(), actual.constData(), actual.size()) == 0;
}

} // namespace

SaltedHash hashPassword(const QString& password) {
    requireSodium();
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()), kPasses,
                              kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw DatabaseError(QStringLiteral("Not enough memory to hash a password"));
    // The salt travels inside the encoded hash.
    return SaltedHash{QString(), QString::fromLatin1(encoded)};
}

bool passwordMatches(const QString& password, const SaltedHash& stored) {
    if (!isArgon2id(stored)) return legacyMatches(password, stored);
    requireSodium();
    const QByteArray encoded = stored.hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(encoded.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
        == 0;
}

bool needsRehash(const SaltedHash& stored) {
    if (!isArgon2id(stored)) return true;
    requireSodium();
    return crypto_pwhash_str_needs_rehash(stored.hash.toLatin1().constData(), kPasses, kMemoryBytes) != 0;
}

} // namespace vorda::data::embedded
