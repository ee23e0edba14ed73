#pragma once

#include <QString>

namespace vorda::data::embedded {

// A stored password. New ones are libsodium's Argon2id strings in hash (they
// carry their own salt; salt is empty). Files written before that hold a
// random salt and the SHA-256 of salt and password, both in hexadecimal;
// those still verify and are replaced at the next successful login. The
// password itself is never stored.
struct SaltedHash {
    QString salt;
    QString hash;
};

// Throws DatabaseError when hashing is impossible (memory).
SaltedHash hashPassword(const QString& password);
bool passwordMatches(const QString& password, const SaltedHash& stored);
// True for the old format and for Argon2id with weaker settings than today's.
bool needsRehash(const SaltedHash& stored);

} // namespace vorda::data::embedded
