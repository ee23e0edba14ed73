#include "data/embedded/oracle_format.h"

#include "data/embedded/oracle_errors.h"

#include <cmath>

namespace vorda::data::embedded {

QString storedDateText(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime parseStoredDate(const QString& text) {
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid()) value = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return value;
}

QString oracleNumberText(qint64 value) { return QString::number(value); }

QString oracleNumberText(double value) {
    if (std::isnan(value) || std::isinf(value)) return value > 0 ? QStringLiteral("~") : QStringLiteral("-~");
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    // Fifteen significant digits: what a double holds of an Oracle NUMBER.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        text = QString::number(value, 'f', std::max(0, 14 - exponent));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0'))) text.chop(1);
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        }
    }
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}

namespace {

const char* const kMonthsEn[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kMonthsPt[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                 "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kDaysEn[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
const char* const kDaysPt[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                               "SEXTA-FEIRA",   "SÁBADO",      "DOMINGO"};

// Oracle follows the case of the mask element: "MON" -> "JAN", "Mon" -> "Jan".
QString inCaseOf(const QString& element, const QString& upperText) {
    if (element.front().isLower()) return upperText.toLower();
    if (element.size() > 1 && element[1].isLower()) return upperText.left(1) + upperText.mid(1).toLower();
    return upperText;
}

QString padded(int value, int width, bool fillMode) {
    return fillMode ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString oracleDateText(const QDateTime& value, const QString& mask, bool portugueseNames) {
    const QDate date = value.date();
    const QTime time = value.time();
    const QString monthName =
        QString::fromUtf8(portugueseNames ? kMonthsPt[date.month() - 1] : kMonthsEn[date.month() - 1]);
    const QString dayName =
        QString::fromUtf8(portugueseNames ? kDaysPt[date.dayOfWeek() - 1] : kDaysEn[date.dayOfWeek() - 1]);
    QString out;
    bool fill = false;
    int i = 0;
    auto take = [&](const char* element) {
        const int len = int(qstrlen(element));
        if (mask.mid(i, len).compare(QLatin1String(element), Qt::CaseInsensitive) != 0) return false;
        i += len;
        return true;
    };
    while (i < mask.size()) {
        const QChar c = mask[i];
        const QString element = mask.mid(i, 5);
        if (c == u'"') {
            const int close = mask.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) throw oracleError(1821, "date format not recognized");
            out += mask.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (!c.isLetterOrNumber()) {
            out += c;
            ++i;
        } else if (take("FM")) {
            fill = !fill;
        } else if (take("YYYY") || take("RRRR")) {
            out += padded(date.year(), 4, fill);
        } else if (take("YY") || take("RR")) {
            out += padded(date.year() % 100, 2, fill);
        } else if (take("MONTH")) {
            out += inCaseOf(element, fill ? monthName : monthName.leftJustified(9, QLatin1Char(' ')));
        } else if (take("MON")) {
            out += inCaseOf(element, monthName.left(3));
        } else if (take("MM")) {
            out += padded(date.month(), 2, fill);
        } else if (take("MI")) {
            out += padded(time.minute(), 2, fill);
        } else if (take("DDD")) {
            out += padded(date.dayOfYear(), 3, fill);
        } else if (take("DAY")) {
            out += inCaseOf(element, dayName);
        } else if (take("DY")) {
            out += inCaseOf(element, dayName.left(3));
        } else if (take("DD")) {
            out += padded(date.day(), 2, fill);
        } else if (take("D")) {
            out += QString::number(date.dayOfWeek() % 7 + 1);
        } else if (take("HH24")) {
            out += padded(time.hour(), 2, fill);
        } else if (take("HH12") || take("HH")) {
            const int h = time.hour() % 12;
            out += padded(h == 0 ? 12 : h, 2, fill);
        } else if (take("SS")) {
            out += padded(time.second(), 2, fill);
        } else if (take("AM") || take("PM")) {
            out += inCaseOf(element, time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        } else if (take("Q")) {
            out += QString::number((date.month() - 1) / 3 + 1);
        } else {
            throw oracleError(1821, "date format not recognized");
        }
    }
    return out;
}

} // namespace vorda::data::embedded
