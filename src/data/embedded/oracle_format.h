#pragma once

#include <QDateTime>
#include <QString>

namespace vorda::data::embedded {

// Dates live in the file as text 'YYYY-MM-DD HH:MM:SS'.
QString storedDateText(const QDateTime& value);
// A stored date back as a date-time; invalid when the text is no date.
QDateTime parseStoredDate(const QString& text);

// Numbers as Oracle writes them when they become text: 6, .5, -1.25.
QString oracleNumberText(qint64 value);
QString oracleNumberText(double value);

// TO_CHAR of a date with an Oracle format mask (YYYY, MM, DD, HH24, MI, SS,
// MON, DAY, ...). Month and day names in Portuguese once the session's
// national settings are applied, else in English. Throws ORA-01821 for a mask
// element it does not know.
QString oracleDateText(const QDateTime& value, const QString& mask, bool portugueseNames);

} // namespace vorda::data::embedded
