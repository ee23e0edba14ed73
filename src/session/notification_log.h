#pragma once

#include "data/format_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace vorda::session {

// Daily notification log files, Windows-1252 text with CR LF line ends,
// appended and never rewritten.
class NotificationLog {
public:
    using Clock = std::function<QDateTime()>;

    NotificationLog(QString folder, data::FormatSettings format, Clock clock = &QDateTime::currentDateTime);

    // "LogPDV" beside the running program's executable.
    static QString defaultFolder();
    // Nome (or "Notificacoes_" when empty) followed by the day as yymmdd and ".txt".
    static QString fileName(const QString& nome, const QDate& day);

    // A message with "INICIO" is written alone; one with "FIM" (and no
    // "INICIO") alone and followed by an empty line; any other after a
    // "dd/mm/yyyy hh:mm:ss - " time stamp. The clock at the start of the call
    // picks the file. A folder that cannot be created skips the entry
    // silently; a file that cannot be written throws std::runtime_error.
    void save(const QString& msg, const QString& nome) const;

private:
    QString timeStamp(const QDateTime& moment) const;

    QString folder_;
    data::FormatSettings format_;
    Clock clock_;
};

} // namespace vorda::session
