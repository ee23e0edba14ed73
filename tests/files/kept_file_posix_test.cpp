// A kept file on POSIX: interrupted by a signal, or stopped by a full disk.
#include "files/kept_file.h"
#include "files/write_error.h"

#include "earlier_file.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace vorda::test {
namespace {

using files::KeptFile;
using files::WriteError;

TEST(KeptFilePosix, SigintOrSigtermWhileWritingLeavesNoTemporaryFileNorCompanion) {
    for (int signal : {SIGINT, SIGTERM}) {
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

} // namespace
} // namespace vorda::test
