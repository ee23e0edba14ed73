#include "session/format_settings.h"

#include <QRegularExpression>

namespace vorda::session {

namespace {

// The first character of a locale pattern that is neither a letter nor a
// quote: that locale's separator in the pattern.
QChar separatorIn(const QString& pattern, QChar fallback) {
    for (QChar ch : pattern)
        if (!ch.isLetter() && ch != u'\'' && !ch.isSpace()) return ch;
    return fallback;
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

} // namespace vorda::session
