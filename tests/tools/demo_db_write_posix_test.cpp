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
        QElapsedTimer waited;
        waited.start();
        bool writing = false;
        while (!writing && waited.elapsed() < 60'000 && process.state() == QProcess::Running) {
            for (const QFileInfo& info : QDir(dir_.path()).entryInfoList({".demo.db.*"}, QDir::Files | QDir::Hidden))
                writing = writing || (!info.fileName().endsWith("-journal") && info.size() > 0);
            if (!writing) QThread::msleep(5);
        }
        ASSERT_TRUE(writing) << "the temporary database never appeared";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "signal " << signal;
        expectOldFilesKept();
    }
}

} // namespace
} // namespace vorda::test
