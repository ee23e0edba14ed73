#include "session/notification_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vorda::session {
namespace {

QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A clock that returns the given moments in turn, then the last one.
NotificationLog::Clock sequence(std::vector<QDateTime> moments) {
    auto index = std::make_shared<std::size_t>(0);
    return [moments, index] {
        const QDateTime moment = moments[std::min(*index, moments.size() - 1)];
        ++*index;
        return moment;
    };
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

data::FormatSettings brazilianFormat() {
    data::FormatSettings format;
    format.dateSeparator = u'/';
    format.timeSeparator = u':';
    return format;
}

TEST(NotificationLog, FileNameCarriesPrefixAndDay) {
    const QDate day(2025, 1, 17);
    EXPECT_EQ(NotificationLog::fileName(QString(), day), QStringLiteral("Notificacoes_250117.txt"));
    EXPECT_EQ(NotificationLog::fileName(QStringLiteral("Pesagem"), day), QStringLiteral("Pesagem250117.txt"));
    EXPECT_EQ(NotificationLog::fileName(QString(), QDate(2009, 11, 3)), QStringLiteral("Notificacoes_091103.txt"));
}

struct LineCase {
    const char* message;
    QByteArray written;
};

TEST(NotificationLog, WritesTheThreeKindsOfLine) {
    const LineCase cases[] = {
        {"Pesagem INICIO", "Pesagem INICIO\r\n"},
        {"Pesagem FIM", "Pesagem FIM\r\n\r\n"},
        {"INICIO e FIM", "INICIO e FIM\r\n"},
        {"inicio e fim", "17/01/2025 08:05:09 - inicio e fim\r\n"},
        {"Carcaça pesada", "17/01/2025 08:05:09 - Carca\xE7" "a pesada\r\n"},
        {"", "17/01/2025 08:05:09 - \r\n"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("bin/LogPDV"));
        NotificationLog(folder, brazilianFormat(), sequence({at(2025, 1, 17, 8, 5, 9, 400)}))
            .save(QString::fromUtf8(c.message), QString());
        EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("Notificacoes_250117.txt"))), c.written) << c.message;
    }
}

TEST(NotificationLog, TimeStampUsesTheRegionalSeparators) {
    QTemporaryDir dir;
    data::FormatSettings format;
    format.dateSeparator = u'.';
    format.timeSeparator = u'.';
    NotificationLog(dir.path(), format, sequence({at(2025, 3, 4, 23, 1, 2)})).save(QStringLiteral("x"), QStringLiteral("P"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("P250304.txt"))), QByteArray("04.03.2025 23.01.02 - x\r\n"));
}

TEST(NotificationLog, AppendsAndTheDayOfTheCallPicksTheFile) {
    QTemporaryDir dir;
    const data::FormatSettings format = brazilianFormat();
    NotificationLog(dir.path(), format, sequence({at(2025, 1, 17, 10, 0, 0)})).save(QStringLiteral("um"), QStringLiteral("Pesagem"));
    // The file is chosen at 23:59:59.9; the time stamp, read a moment later, is already the next day.
    NotificationLog(dir.path(), format, sequence({at(2025, 1, 17, 23, 59, 59, 900), at(2025, 1, 18, 0, 0, 0, 100)}))
        .save(QStringLiteral("dois"), QStringLiteral("Pesagem"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Pesagem250117.txt"))),
              QByteArray("17/01/2025 10:00:00 - um\r\n18/01/2025 00:00:00 - dois\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Pesagem250118.txt"))));
}

TEST(NotificationLog, FolderThatCannotBeCreatedSkipsTheEntrySilently) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder's parent should be
    blocker.close();
    const QString folder = dir.filePath(QStringLiteral("bin/LogPDV"));
    EXPECT_NO_THROW(NotificationLog(folder, brazilianFormat()).save(QStringLiteral("x"), QString()));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(NotificationLog, FileThatCannotBeOpenedIsAnError) {
    QTemporaryDir dir;
    const QDateTime now = at(2025, 1, 17, 8, 0, 0);
    // A folder in the place of the day's file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Notificacoes_250117.txt")));
    EXPECT_THROW(NotificationLog(dir.path(), brazilianFormat(), sequence({now})).save(QStringLiteral("x"), QString()),
                 std::runtime_error);
}

} // namespace
} // namespace vorda::session
