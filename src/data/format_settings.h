#pragma once

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace vorda::data {

// The module's own format settings: the user's regional separators, read once
// at load, and a short date format that start-up fixes at "dd/mm/yyyy". The
// host's settings are never touched. Every date the module writes as text
// goes through here, so the user's separators apply everywhere alike.
//
// Patterns are the host platform's: d dd (day), m mm (month), yy yyyy (year),
// h hh (hour 0-23), n nn (minute), s ss (second); "/" stands for the date
// separator and ":" for the time separator; anything else is written as is.
struct FormatSettings {
    QString shortDateFormat;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u'.';

    static FormatSettings fromLocale(const QLocale& locale);

    QString format(QStringView pattern, const QDateTime& moment) const;
    // A date in the short date format.
    QString dateText(const QDate& date) const;
    // The short date format followed by " hh:nn:ss".
    QString dateTimeText(const QDateTime& moment) const;
    // The short date format as a Qt display format (for date boxes).
    QString qtDatePattern() const;
};

// The module-wide settings, taken from the user's locale on first use.
FormatSettings& moduleFormatSettings();

// A number written with the given decimal separator, surrounding blanks
// allowed, an exponent allowed, no group separators. Empty when the text is
// not such a number.
std::optional<double> textToFloat(QStringView text, const FormatSettings& format);

} // namespace vorda::data
