#include "engine_fixture.h"

#include "data/database_error.h"
#include "data/embedded/password_hash.h"

#include <QCryptographicHash>

#include <sqlite3.h>

namespace vorda::data::embedded::test {

namespace {

// The stored record of an account, straight from the file.
SaltedHash storedAccount(DatabaseFile& file, const QString& user) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(file.handle(), "SELECT SALT, HASH FROM ENGINE_ACCOUNT WHERE USER_NAME = ?1", -1, &query, nullptr);
    const QByteArray key = user.toUpper().toUtf8();
    sqlite3_bind_text(query, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    SaltedHash stored;
    if (sqlite3_step(query) == SQLITE_ROW) {
        stored.salt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        stored.hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
    }
    sqlite3_finalize(query);
    return stored;
}

bool logsIn(std::unique_ptr<Connection> c) {
    try {
        c->open();
        return true;
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.oraCode(), 1017);
        return false;
    }
}

} // namespace

TEST(PasswordHash, NewPasswordsAreArgon2idWithTheirOwnSalt) {
    const SaltedHash first = hashPassword(QStringLiteral("Senha#2024"));
    const SaltedHash second = hashPassword(QStringLiteral("Senha#2024"));
    EXPECT_TRUE(first.hash.startsWith(QStringLiteral("$argon2id$"))) << first.hash.toStdString();
    EXPECT_NE(first.hash, second.hash);  // a fresh salt each time
    EXPECT_TRUE(passwordMatches(QStringLiteral("Senha#2024"), first));
    EXPECT_FALSE(passwordMatches(QStringLiteral("senha#2024"), first));
    EXPECT_FALSE(passwordMatches(QString(), first));
    EXPECT_FALSE(needsRehash(first));
}

// A file written with the old salted SHA-256 still opens; the first
// successful login stores the password as Argon2id, and a wrong password
// changes nothing.
TEST_F(EngineTest, AnOldHashStillVerifiesAndIsUpgradedAtTheNextLogin) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray digest = QCryptographicHash::hash(salt + kPassword.toUtf8(), QCryptographicHash::Sha256);
    file().exec(QStringLiteral("UPDATE ENGINE_ACCOUNT SET SALT = '%1', HASH = '%2' WHERE USER_NAME = '%3'")
                    .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest.toHex()), kUser.toUpper()));
    ASSERT_TRUE(needsRehash(storedAccount(file(), kUser)));

    EXPECT_FALSE(logsIn(connect(kUser, QStringLiteral("errada"))));
    EXPECT_EQ(storedAccount(file(), kUser).hash, QString::fromLatin1(digest.toHex()));

    EXPECT_TRUE(logsIn(connect()));
    const SaltedHash upgraded = storedAccount(file(), kUser);
    EXPECT_TRUE(upgraded.hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(needsRehash(upgraded));
    EXPECT_TRUE(logsIn(connect()));
    EXPECT_FALSE(logsIn(connect(kUser, QStringLiteral("errada"))));
}

} // namespace vorda::data::embedded::test
