// The module's regional format settings and the one place that writes dates as text.
#include "data/format_settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace vorda::data {

namespace {

// The first character of a locale pattern that is neither a letter nor a
// quote: that locale's separator in the pattern.
QChar separatorIn(const QString& pattern, QChar fallback) {
    for (QChar ch : pattern)
        if (!ch.isLetter() && ch != u'\'' && !ch.isSpace()) return ch;
    return fallback;
}

// The length of the run of letter c at the start of text.
qsizetype runOf(QStringView text, QChar c) {
    qsizetype n = 0;
    while (n < text.size() && text[n].toLower() == c) ++n;
    return n;
}

QString padded(int value, qsizetype width) { return QStringLiteral("%1").arg(value, int(width), 10, QLatin1Char('0')); }

// Text shown as it stands in a Qt date pattern: letters and quotes need
// quoting there, other characters do not.
QString qtLiteral(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter() || c == u'\'') return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
    return text;
}

// Before start-up fixes it, the format is the one start-up gives.
QString shortDateOf(const FormatSettings& settings) {
    return settings.shortDateFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : settings.shortDateFormat;
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
    FormatSettings format;
    format.dateSeparator = separatorIn(locale.dateFormat(QLocale::ShortFormat), u'/');
    format.timeSeparator = separatorIn(locale.timeFormat(QLocale::ShortFormat), u':');
    const QString decimal = locale.decimalPoint();
    format.decimalSeparator = decimal.size() == 1 ? decimal.front() : QChar(u'.');
    return format;
}

QString FormatSettings::format(QStringView pattern, const QDateTime& moment) const {
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        const qsizetype run = runOf(pattern.mid(i), c);
        switch (c.unicode()) {
        case 'd': text += padded(date.day(), std::min<qsizetype>(run, 2)); break;
        case 'm': text += padded(date.month(), std::min<qsizetype>(run, 2)); break;
        case 'y': text += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4); break;
        case 'h': text += padded(time.hour(), std::min<qsizetype>(run, 2)); break;
        case 'n': text += padded(time.minute(), std::min<qsizetype>(run, 2)); break;
        case 's': text += padded(time.second(), std::min<qsizetype>(run, 2)); break;
        case '/': text += QString(dateSeparator).repeated(run); break;
        case ':': text += QString(timeSeparator).repeated(run); break;
        default: text += pattern.mid(i, run); break;
        }
        i += run;
    }
    return text;
}

QString FormatSettings::dateText(const QDate& date) const { return format(shortDateOf(*this), date.startOfDay()); }

QString FormatSettings::dateTimeText(const QDateTime& moment) const {
    return format(QString(shortDateOf(*this) + QStringLiteral(" hh:nn:ss")), moment);
}

QString FormatSettings::qtDatePattern() const {
    const QString pattern = shortDateOf(*this);
    QString qt;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        const qsizetype run = runOf(QStringView(pattern).mid(i), c);
        switch (c.unicode()) {
        case 'd': qt += QString(u'd').repeated(std::min<qsizetype>(run, 2)); break;
        case 'm': qt += QString(u'M').repeated(std::min<qsizetype>(run, 2)); break;
        case 'y': qt += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case '/': qt += qtLiteral(QString(dateSeparator).repeated(run)); break;
        default: qt += qtLiteral(pattern.mid(i, run)); break;
        }
        i += run;
    }
    return qt;
}

FormatSettings& moduleFormatSettings() {
    static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
    return settings;
}

std::optional<double> textToFloat(QStringView text, const FormatSettings& format) {
    const QString separator = QRegularExpression::escape(QString(format.decimalSeparator));
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(separator));
    QString trimmed = text.trimmed().toString();
    if (!number.match(trimmed).hasMatch()) return std::nullopt;
    trimmed.replace(format.decimalSeparator, u'.');
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace vorda::data
