// A kept file: the target changes only by a complete commit, in one step,
// and nothing of an unfinished write stays behind.
#include "files/kept_file.h"
#include "files/write_error.h"

#include "earlier_file.h"
#include "owner_only_check.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vorda::test {
namespace {

using files::KeptFile;
using files::WriteError;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(KeptFile, ACommitReplacesTheTargetWholeAndLeavesNothingElse) {
    EarlierFile earlier;
    KeptFile file(earlier.path);
    // Hidden beside the target, so the rename stays on one file system.
    EXPECT_EQ(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(earlier.path).absolutePath());
    EXPECT_TRUE(QFileInfo(file.temporaryPath()).fileName().startsWith(QStringLiteral(".report.pdf.")));
    file.write("%PDF-1.4 ");
    file.device().write("the new report");
    file.check();
    EXPECT_EQ(earlier.content(), QByteArray(EarlierFile::kContent)) << "replaced before the commit";

    file.commit();
    EXPECT_EQ(earlier.content(), QByteArray("%PDF-1.4 the new report"));
    EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
}

// A writer that opens the file by its name, as SQLite does: it may even
// remove the empty file and make it again.
TEST(KeptFile, WhatAWriterByPathWroteIsKept) {
    for (const bool remade : {false, true}) {
        EarlierFile earlier(QStringLiteral("demo.db"));
        KeptFile file(earlier.path);
        if (remade) {
            ASSERT_TRUE(QFile::remove(file.temporaryPath()));
        }
        QFile writer(file.temporaryPath());
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("database pages");
        writer.close();

        file.commit();
        EXPECT_EQ(earlier.content(), QByteArray("database pages")) << remade;
        EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("demo.db")}) << remade;
    }
}

TEST(KeptFile, AFileLeftUncommittedTakesItsCompanionsAndLeavesTheEarlierFile) {
    const std::function<void(KeptFile&)> unfinished[] = {
        [](KeptFile&) {},
        [](KeptFile& file) { file.write("part of a report"); },
        [](KeptFile& file) {
            QFile journal(file.temporaryPath() + QStringLiteral("-journal"));
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write("journal");
            file.alsoRemove(journal.fileName());
            file.write("part of a database");
        },
    };
    for (const auto& write : unfinished) {
        EarlierFile earlier;
        {
            KeptFile file(earlier.path);
            write(file);
        }
        EXPECT_TRUE(earlier.untouched()) << earlier.files().join(u' ').toStdString();
    }
}

TEST(KeptFile, AFileThatCannotBeWrittenNamesItsTargetAndTheReason) {
    EarlierFile earlier;
    const QString folder = earlier.dir.path();
    const QString missing = earlier.dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
    for (const QString& target : {folder, missing}) {
        try {
            KeptFile file(target);
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const WriteError& error) {
            EXPECT_EQ(error.target(), target);
            EXPECT_FALSE(error.reason().isEmpty());
            EXPECT_TRUE(error.message().contains(target));
        }
    }
    EXPECT_TRUE(earlier.untouched());
}

TEST(KeptFile, ATemporaryFileRemovedBeforeTheCommitIsAnErrorThatKeepsTheEarlierFile) {
    EarlierFile earlier;
    KeptFile file(earlier.path);
    ASSERT_TRUE(QFile::remove(file.temporaryPath()));
    EXPECT_THROW(file.commit(), WriteError);
    EXPECT_THROW(file.device(), WriteError) << "not made again without its access rights";
    EXPECT_TRUE(earlier.untouched());
}

// A database, the file holding its password and its settings: replaced all
// or none. The last one fails in its rename here (a folder took its place
// while the files were written), after the others went in already.
TEST(KeptFile, FilesCommittedTogetherReplaceTheirTargetsAllOrNone) {
    for (const bool lastFails : {false, true}) {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("demo.db"));
        const QString journal = database + QStringLiteral("-journal");
        const QString connection = database + QStringLiteral(".conn");  // none before
        const QString settings = database + QStringLiteral(".ini");
        const auto put = [](const QString& path, const QByteArray& content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        put(database, "old database");
        put(journal, "old journal");
        put(settings, "old settings");
        {
            KeptFile newDatabase(database);
            newDatabase.removeWithEarlier(journal);
            KeptFile newConnection(connection, KeptFile::Access::OwnerOnly);
            KeptFile newSettings(settings, KeptFile::Access::OwnerOnly);
            newDatabase.write("new database");
            newConnection.write("new connection");
            newSettings.write("new settings");
            if (lastFails) {
                ASSERT_TRUE(QFile::remove(settings));
                ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("demo.db.ini/x")));
                EXPECT_THROW(KeptFile::commitTogether({&newDatabase, &newConnection, &newSettings}), WriteError);
            } else {
                KeptFile::commitTogether({&newDatabase, &newConnection, &newSettings});
            }
        }
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (lastFails) {
            EXPECT_EQ(contentOf(database), QByteArray("old database"));
            EXPECT_EQ(contentOf(journal), QByteArray("old journal"));
            EXPECT_EQ(entries, (QStringList{"demo.db", "demo.db-journal", "demo.db.ini"}));
        } else {
            EXPECT_EQ(contentOf(database), QByteArray("new database"));
            EXPECT_EQ(contentOf(connection), QByteArray("new connection"));
            EXPECT_EQ(contentOf(settings), QByteArray("new settings"));
            EXPECT_EQ(entries, (QStringList{"demo.db", "demo.db.conn", "demo.db.ini"}));
        }
    }
}

// Read-only is refused on every platform (a rename would replace it on
// POSIX, and fail on Windows): when the file is made, and at the commit for a
// file that became read-only while it was written.
TEST(KeptFile, AReadOnlyTargetIsRefusedAndStaysAsItWas) {
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const bool whileWriting : {false, true}) {
        EarlierFile earlier;
        try {
            std::optional<KeptFile> file;
            if (whileWriting) file.emplace(earlier.path);
            ASSERT_TRUE(QFile::setPermissions(earlier.path, readOnly));
            if (!whileWriting) file.emplace(earlier.path);
            file->write("the new report");
            file->commit();
            ADD_FAILURE() << "no error for a read-only file, " << whileWriting;
        } catch (const WriteError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("somente leitura"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QFileInfo(earlier.path).fileName())) << error.message().toStdString();
        }
        EXPECT_FALSE(QFile::permissions(earlier.path) & QFileDevice::WriteOwner) << whileWriting;
        ASSERT_TRUE(QFile::setPermissions(earlier.path, readOnly | QFileDevice::WriteOwner));
        EXPECT_TRUE(earlier.untouched()) << earlier.files().join(u' ').toStdString();
    }
}

TEST(KeptFile, AnOwnerOnlyFileIsOwnerOnlyFromItsCreation) {
    if (const auto reason = ownerOnlyCannotBeChecked()) GTEST_SKIP() << reason->toStdString();
    EarlierFile earlier(QStringLiteral("demo.db.conn"));
    KeptFile file(earlier.path, KeptFile::Access::OwnerOnly);
    EXPECT_TRUE(onlyOwnerHasAccess(file.temporaryPath())) << "before the secret goes in";
    file.write("PASSWORD=secret\r\n");
    file.commit();
    EXPECT_TRUE(onlyOwnerHasAccess(earlier.path));
    EXPECT_EQ(contentOf(earlier.path), QByteArray("PASSWORD=secret\r\n"));
}

} // namespace
} // namespace vorda::test
