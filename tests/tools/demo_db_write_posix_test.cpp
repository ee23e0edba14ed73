// vorda-demo-db replaces a database only with a complete one: a failed or
// interrupted run leaves the old database, its .conn and .ini as they were,
// and no temporary file behind.

#include "tool_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <signal.h>

namespace vorda::test {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A directory holding one complete demo database, and what it held.
class DemoDbWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ToolRun run = runTool(kDemoDbProgram, {"--out", target(), "--date", "2025-03-10", "--carcasses", "500"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        for (const QString& path : files()) before_.append(contentsOf(path));
    }

    QString target() const { return dir_.filePath(QStringLiteral("demo.db")); }
    QStringList files() const { return {target(), target() + ".conn", target() + ".ini"}; }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    void expectOldFilesKept() const {
        EXPECT_EQ(entries(), (QStringList{"demo.db", "demo.db.conn", "demo.db.ini"}));
        const QStringList paths = files();
        for (int i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(contentsOf(paths[i]) == before_[i]) << paths[i].toStdString() << " changed";
    }

    // Waits until the run's temporary database has data in it; false if it
    // never has.
    bool waitUntilWriting(const QProcess& process) const {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60'000 && process.state() == QProcess::Running) {
            for (const QFileInfo& info : QDir(dir_.path()).entryInfoList({".demo.db.*"}, QDir::Files | QDir::Hidden))
                if (!info.fileName().endsWith("-journal") && info.size() > 0) return true;
            QThread::msleep(5);
        }
        return false;
    }

    QTemporaryDir dir_;
    QList<QByteArray> before_;
};

TEST_F(DemoDbWriteTest, AFailingWriteSaysSoAndKeepsTheOldDatabase) {
    // A file-size limit makes every write beyond 64 KB fail, as a full disk
    // does (SIGXFSZ ignored, so the write returns an error).
    const ToolRun run = runTool(QStringLiteral("sh"),
                                {"-c", "trap '' XFSZ; exec prlimit --fsize=65536 \"$@\"", "sh", kDemoDbProgram, "--out",
                                 target(), "--date", "2025-03-11", "--carcasses", "500"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("vorda-demo-db: cannot write " + target())) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    expectOldFilesKept();
}

TEST_F(DemoDbWriteTest, AnInterruptedWriteLeavesNoTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        QProcess process;
        process.start(kDemoDbProgram, {"--out", target(), "--date", "2025-03-11", "--carcasses", "300000"});
        ASSERT_TRUE(process.waitForStarted());
        // Once the new database has data in its temporary file, interrupt it.
        ASSERT_TRUE(waitUntilWriting(process)) << "the temporary database never appeared";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "signal " << signal;
        expectOldFilesKept();
    }
}

// The database, its .conn and .ini are replaced all or none: a .conn made
// read-only while the new database is written keeps the old database (which
// its old password opens) and the old database's journal. Once all three can
// be replaced, the old journal goes with the old database.
TEST_F(DemoDbWriteTest, ThreeFilesReplacedAllOrNoneAndTheOldJournalOnlyWithTheOldDatabase) {
    const QString journal = target() + "-journal";
    {
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("journal of the old database");
    }
    const QString connection = target() + ".conn";
    QProcess process;
    process.start(kDemoDbProgram, {"--out", target(), "--date", "2025-03-11", "--carcasses", "100000"});
    ASSERT_TRUE(process.waitForStarted());
    // The three temporary files exist once the database's has data.
    ASSERT_TRUE(waitUntilWriting(process)) << "the temporary database never appeared";
    ASSERT_TRUE(QFile::setPermissions(connection, QFileDevice::ReadOwner));
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("somente leitura"));
    EXPECT_EQ(entries(), (QStringList{"demo.db", "demo.db-journal", "demo.db.conn", "demo.db.ini"}));
    const QStringList paths = files();
    for (int i = 0; i < paths.size(); ++i)
        EXPECT_TRUE(contentsOf(paths[i]) == before_[i]) << paths[i].toStdString() << " changed";
    EXPECT_EQ(contentsOf(journal), QByteArray("journal of the old database"));

    ASSERT_TRUE(QFile::setPermissions(connection, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const ToolRun run = runTool(kDemoDbProgram, {"--out", target(), "--date", "2025-03-11", "--carcasses", "500"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(entries(), (QStringList{"demo.db", "demo.db.conn", "demo.db.ini"}));
}

} // namespace
} // namespace vorda::test
