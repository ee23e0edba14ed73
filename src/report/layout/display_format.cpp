#include "report/layout/display_format.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vorda::report {
namespace {

// Splits a number format into its sections, keeping quoted text intact.
QStringList numberSections(const QString& format) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

QString groupThousands(const QString& digits, const QLocale& locale) {
    QString grouped;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += locale.groupSeparator();
        grouped += digits[i];
    }
    return grouped;
}

// One section applied to a value that is already non-negative.
QString applySection(double value, const QString& section) {
    const QLocale locale;
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isDigitPlaceholder(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return QString(section).remove(u'"').remove(u'\'');  // text only

    // A decimal point right after the last placeholder still belongs to the number.
    const QString prefix = section.left(first).remove(u'"').remove(u'\'');
    const QString suffix = section.mid(last + 1).remove(u'"').remove(u'\'');
    const QString pattern = section.mid(first, last - first + 1);
    const int point = pattern.indexOf(u'.');
    const QString integerPattern = point < 0 ? pattern : pattern.left(point);
    const QString decimalPattern = point < 0 ? QString() : pattern.mid(point + 1);

    const bool grouping = integerPattern.contains(u',');
    const int minIntegerDigits = static_cast<int>(integerPattern.count(u'0'));
    const int maxDecimals = static_cast<int>(decimalPattern.count(u'0') + decimalPattern.count(u'#'));
    int minDecimals = 0;
    for (const QChar c : decimalPattern) {
        if (c == u'0') ++minDecimals;
        else if (c == u'#') break;
    }

    QString digits = QString::number(value, 'f', maxDecimals);
    QString integerDigits = digits.section(u'.', 0, 0);
    QString decimalDigits = maxDecimals > 0 ? digits.section(u'.', 1, 1) : QString();
    while (decimalDigits.size() > minDecimals && decimalDigits.endsWith(u'0')) decimalDigits.chop(1);
    if (integerDigits == u"0" && minIntegerDigits == 0) integerDigits.clear();
    while (integerDigits.size() < minIntegerDigits) integerDigits.prepend(u'0');
    if (grouping) integerDigits = groupThousands(integerDigits, locale);

    QString result = prefix + integerDigits;
    if (!decimalDigits.isEmpty()) result += locale.decimalPoint() + decimalDigits;
    return result + suffix;
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString plainNumber(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

} // namespace

QString formatNumber(double value, const QString& format) {
    const QStringList sections = numberSections(format);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return applySection(0, sections[2]);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) return applySection(-value, sections[1]);
    const QString text = applySection(std::fabs(value), sections[0]);
    // Without a negative section the sign goes in front, unless the value rounds to zero.
    const bool roundsToZero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return value < 0 && !roundsToZero ? QStringLiteral("-") + text : text;
}

QString formatDateTime(const QDateTime& value, const QString& format) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    int i = 0;
    const int n = format.size();
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && format[k].toLower() == c) ++k;
        return k - i;
    };
    auto twoDigits = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < n) {
        const QChar c = format[i].toLower();
        if (c == u'"' || c == u'\'') {
            const int close = format.indexOf(format[i], i + 1);
            const int end = close < 0 ? n : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const int count = (QStringLiteral("ymdhns").contains(c)) ? run(c) : 1;
        switch (c.unicode()) {
        case 'y': out += count >= 3 ? QString::number(date.year()) : twoDigits(date.year() % 100); break;
        case 'm': out += count >= 2 ? twoDigits(date.month()) : QString::number(date.month()); break;
        case 'd': out += count >= 2 ? twoDigits(date.day()) : QString::number(date.day()); break;
        case 'h': out += count >= 2 ? twoDigits(time.hour()) : QString::number(time.hour()); break;
        case 'n': out += count >= 2 ? twoDigits(time.minute()) : QString::number(time.minute()); break;
        case 's': out += count >= 2 ? twoDigits(time.second()) : QString::number(time.second()); break;
        default: out += format[i]; break;
        }
        i += count;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& format, bool blankWhenZero) {
    if (value.isNull() || !value.isValid()) return {};
    if (isNumber(value)) {
        const double number = value.toDouble();
        if (blankWhenZero && number == 0) return {};
        if (format.isEmpty()) {
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return plainNumber(number);
            return QString::number(value.toLongLong());
        }
        return formatNumber(number, format);
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime moment = value.toDateTime();
        if (!format.isEmpty()) return formatDateTime(moment, format);
        return formatDateTime(moment, moment.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                                   : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    return value.toString();
}

} // namespace vorda::report
