// A kept file on POSIX: interrupted by a signal, stopped by a full disk,
// written through a symbolic link, and the mode it keeps.
#include "files/interrupt_removal.h"
#include "files/kept_file.h"
#include "files/write_error.h"

#include "earlier_file.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda::test {
namespace {

using files::KeptFile;
using files::WriteError;

TEST(KeptFilePosix, AnInterruptWhileWritingLeavesNoTemporaryFileNorCompanion) {
    // SIGHUP: the terminal the program runs in was closed.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EarlierFile earlier;
        const pid_t child = fork();
        if (child == 0) {
            KeptFile::removeKeptFilesOnInterrupt();
            KeptFile file(earlier.path);
            file.write("%PDF-1.4 part of a report");
            QFile journal(file.temporaryPath() + QStringLiteral("-journal"));
            if (journal.open(QIODevice::WriteOnly)) journal.write("journal");
            file.alsoRemove(journal.fileName());
            std::raise(signal);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(earlier.untouched()) << earlier.files().join(u' ').toStdString();
    }
}

// Files put in place together (commitTogether) hold interrupts back: one
// that comes meanwhile ends the program once they are all in.
TEST(KeptFilePosix, AnInterruptWhileFilesArePutInPlaceWaitsUntilTheyAreIn) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EarlierFile earlier;
        const pid_t child = fork();
        if (child == 0) {
            KeptFile::removeKeptFilesOnInterrupt();
            KeptFile file(earlier.path);
            file.write("the new report");
            {
                const files::InterruptsHeld held;
                std::raise(signal);
                file.commit();
            }
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(earlier.content(), QByteArray("the new report"));
        EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
    }
}

TEST(KeptFilePosix, AFullDiskIsAnErrorAndKeepsTheEarlierFile) {
    EarlierFile earlier;
    {
        KeptFile file(earlier.path);
        const FileSizeLimit full(16);
        try {
            file.write(QByteArray(64, 'x'));
            file.commit();
            ADD_FAILURE() << "no error past the limit";
        } catch (const WriteError& error) {
            EXPECT_EQ(error.target(), earlier.path);
            EXPECT_FALSE(error.reason().isEmpty());
        }
    }
    EXPECT_TRUE(earlier.untouched()) << earlier.files().join(u' ').toStdString();
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(KeptFilePosix, ALinkIsFollowedAndTheFileItNamesIsReplaced) {
    EarlierFile earlier;
    QTemporaryDir linkFolder;
    const QString link = linkFolder.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::link(earlier.path, link));
    {
        KeptFile file(link);
        EXPECT_EQ(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(earlier.path).absolutePath());
        file.write("the new report");
        file.commit();
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), earlier.path);
    EXPECT_EQ(earlier.content(), QByteArray("the new report"));
    EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
    EXPECT_EQ(QDir(linkFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("report.pdf")});

    // A link to no file is refused and stays as it was.
    ASSERT_TRUE(QFile::remove(earlier.path));
    try {
        KeptFile file(link);
        ADD_FAILURE() << "no error for a link to no file";
    } catch (const WriteError& error) {
        EXPECT_TRUE(error.reason().contains(QStringLiteral("link simbólico"))) << error.message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(earlier.files().isEmpty());
}

TEST(KeptFilePosix, TheNewFileKeepsTheModeOfTheOneItReplacesUnlessOwnerOnly) {
    struct Case {
        mode_t before;
        KeptFile::Access access;
        mode_t after;
    };
    const Case cases[] = {
        {0640, KeptFile::Access::Default, 0640},
        {0664, KeptFile::Access::Default, 0664},
        {0600, KeptFile::Access::Default, 0600},
        {0644, KeptFile::Access::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        EarlierFile earlier;
        ASSERT_EQ(::chmod(QFile::encodeName(earlier.path).constData(), c.before), 0);
        KeptFile file(earlier.path, c.access);
        file.write("the new report");
        file.commit();
        EXPECT_EQ(earlier.content(), QByteArray("the new report"));
        EXPECT_EQ(modeOf(earlier.path), c.after) << std::oct << c.before;
    }
}

} // namespace
} // namespace vorda::test
