// Kept files on Windows: a temporary can be removed while it is written (the
// interrupt's handler does so from a thread of its own), a failure says what
// the user can do about it, and the page spool's scratch file has no life
// beyond its handle.
#include "files/kept_file.h"
#include "files/scratch_file.h"
#include "files/write_error.h"

#include "earlier_file.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace vorda::test {
namespace {

using files::KeptFile;
using files::WriteError;

std::wstring native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

TEST(KeptFileWindows, ATemporaryBeingWrittenCanBeRemovedAndGoesWithItsHandle) {
    EarlierFile earlier;
    KeptFile file(earlier.path);
    const QString temporary = file.temporaryPath();
    file.device().write("half a report");
    ASSERT_TRUE(file.device().flush());
    EXPECT_TRUE(DeleteFileW(native(temporary).c_str())) << "error " << GetLastError();
    file.device().close();
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_TRUE(earlier.untouched());
}

TEST(KeptFileWindows, ATargetOpenInAnotherProgramIsNamedWithTheReason) {
    EarlierFile earlier;
    const HANDLE otherProgram = CreateFileW(native(earlier.path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(otherProgram, INVALID_HANDLE_VALUE);
    QString message;
    {
        KeptFile file(earlier.path);
        file.write("the new report");
        try {
            file.commit();
        } catch (const WriteError& error) {
            message = error.message();
        }
    }
    CloseHandle(otherProgram);
    // Windows refuses the replacement as a sharing violation or as access denied.
    EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(earlier.path))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("aberto em outro programa"))) << message.toStdString();
    EXPECT_TRUE(earlier.untouched());
}

TEST(ScratchFileWindows, IsDeletedOnCloseAndOpenToNobodyElse) {
    const QStringList before = QDir(QDir::tempPath()).entryList({QStringLiteral("vorda-*.tmp")}, QDir::Files);
    QString reason;
    std::unique_ptr<QFile> scratch = files::openScratchFile(&reason);
    ASSERT_TRUE(scratch) << reason.toStdString();
    ASSERT_EQ(scratch->write("pages"), 5);
    ASSERT_TRUE(scratch->seek(0));
    EXPECT_EQ(scratch->readAll(), QByteArray("pages"));
    QStringList made = QDir(QDir::tempPath()).entryList({QStringLiteral("vorda-*.tmp")}, QDir::Files);
    for (const QString& name : before) made.removeAll(name);
    ASSERT_EQ(made.size(), 1);
    const QString path = QDir(QDir::tempPath()).filePath(made.front());
    QFile other(path);
    EXPECT_FALSE(other.open(QIODevice::ReadOnly)) << "the report's pages are the run's alone";
    scratch.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace vorda::test
