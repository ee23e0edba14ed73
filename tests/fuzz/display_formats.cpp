// Fuzz target: the display formats of data fields and the numeric box's
// text-to-value. Input: the format on the first line, the typed text after it.
#include "forms/num_edit.h"
#include "fuzz_check.h"
#include "report/layout/display_format.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorda;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    const QString format = lineEnd < 0 ? input : input.left(lineEnd);
    const QString typed = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

    const double value = forms::TNumEdit::TextToValue(typed);
    FUZZ_CHECK(!std::isnan(value), "typed text gives a number");

    report::formatNumber(value, format);
    report::formatValue(QVariant(value), format, true);
    report::formatValue(QVariant(static_cast<qint64>(typed.size()) * 1000003 - 500), format);
    report::formatValue(QVariant(typed), format);
    // Any instant the input may name, from before year 1 to far ahead.
    const qint64 seconds = static_cast<qint64>(std::fmod(std::fabs(value), 1e11)) - 50'000'000'000;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    report::formatDateTime(moment, format);
    report::formatValue(QVariant(moment), format);
    report::formatValue(QVariant(moment.date()), QString());
    return 0;
}
