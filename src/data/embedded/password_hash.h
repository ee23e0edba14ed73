#pragma once

#include <QString>

namespace vorda::data::embedded {

// A password kept as a random salt and the SHA-256 of salt and password, both
// in hexadecimal; the password itself is never stored.
struct SaltedHash {
    QString salt;
    QString hash;
};

SaltedHash hashPassword(const QString& password);
bool passwordMatches(const QString& password, const SaltedHash& stored);

} // namespace vorda::data::embedded
