#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace vorda::session {

// The module's own format settings: the user's regional separators, read once
// at load, and a short date format that start-up fixes at "dd/mm/yyyy". The
// host's settings are never touched. In the date pattern "/" stands for the
// date separator and "mm" for the month, as in the host platform's patterns.
struct FormatSettings {
    QString shortDateFormat;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u'.';

    static FormatSettings fromLocale(const QLocale& locale);
};

// The module-wide settings, taken from the user's locale on first use.
FormatSettings& moduleFormatSettings();

// A number written with the given decimal separator, surrounding blanks
// allowed, an exponent allowed, no group separators. Empty when the text is
// not such a number.
std::optional<double> textToFloat(QStringView text, const FormatSettings& format);

} // namespace vorda::session
