#include "session/binary_location.h"
#include "session/notification_log.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace vorda::session {
namespace {

void codeOfThisProgram() {}

TEST(BinaryLocation, TheProcessExecutableHoldsThisProgramsCode) {
    const QString program = processExecutablePath();
    ASSERT_TRUE(QFileInfo(program).isAbsolute()) << program.toStdString();
    EXPECT_TRUE(QFileInfo(program).isFile()) << program.toStdString();
    EXPECT_TRUE(QFileInfo(program).fileName().startsWith(QStringLiteral("session_tests"))) << program.toStdString();
    EXPECT_EQ(binaryPathOf(reinterpret_cast<const void*>(&codeOfThisProgram)), program);
}

TEST(BinaryLocation, CodeInASharedLibraryIsFoundInThatLibrary) {
    // qVersion lives in Qt's core library, loaded beside this program.
    const QString library = binaryPathOf(reinterpret_cast<const void*>(&qVersion));
    EXPECT_TRUE(QFileInfo(library).isFile()) << library.toStdString();
    EXPECT_NE(library, processExecutablePath());
    EXPECT_TRUE(QFileInfo(library).fileName().contains(QStringLiteral("Qt6Core"))) << library.toStdString();
}

TEST(BinaryLocation, TheNotificationLogFolderIsLogPDVBesideTheProcessExecutable) {
    EXPECT_EQ(NotificationLog::defaultFolder(), QFileInfo(processExecutablePath()).absolutePath() + "/LogPDV");
}

} // namespace
} // namespace vorda::session
