#include "session/notification_log.h"

#include "session/ansi_codepage.h"
#include "session/binary_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vorda::session {

namespace {

const QString kDefaultPrefix = QStringLiteral("Notificacoes_");

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

[[noreturn]] void failWith(const QFile& file) {
    throw std::runtime_error(
        QStringLiteral("Erro de E/S em %1: %2").arg(file.fileName(), file.errorString()).toStdString());
}

} // namespace

NotificationLog::NotificationLog(QString folder, data::FormatSettings format, Clock clock)
    : folder_(std::move(folder)), format_(std::move(format)), clock_(std::move(clock)) {}

QString NotificationLog::defaultFolder() {
    return QFileInfo(processExecutablePath()).dir().filePath(QStringLiteral("LogPDV"));
}

QString NotificationLog::fileName(const QString& nome, const QDate& day) {
    return (nome.isEmpty() ? kDefaultPrefix : nome) + twoDigits(day.year() % 100) + twoDigits(day.month())
        + twoDigits(day.day()) + QStringLiteral(".txt");
}

QString NotificationLog::timeStamp(const QDateTime& moment) const {
    return format_.format(u"dd/mm/yyyy hh:nn:ss", moment);
}

void NotificationLog::save(const QString& msg, const QString& nome) const {
    const QString path = QDir(folder_).filePath(fileName(nome, clock_().date()));
    if (!QDir().mkpath(folder_)) return;

    QString lines;
    if (msg.contains(QStringLiteral("INICIO")))
        lines = msg + QStringLiteral("\r\n");
    else if (msg.contains(QStringLiteral("FIM")))
        lines = msg + QStringLiteral("\r\n\r\n");
    else
        lines = timeStamp(clock_()) + QStringLiteral(" - ") + msg + QStringLiteral("\r\n");

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) failWith(file);
    const QByteArray bytes = toAnsi(lines);
    if (file.write(bytes) != bytes.size() || !file.flush()) failWith(file);
    file.close();
    if (file.error() != QFileDevice::NoError) failWith(file);
}

} // namespace vorda::session
