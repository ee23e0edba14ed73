#include "demo_options.h"

#include <limits>
#include <stdexcept>

namespace vorda::demo {

namespace {

[[noreturn]] void reject(const QString& message) { throw std::invalid_argument(message.toStdString()); }

qint64 wholeNumber(const QString& option, const QString& text, qint64 minimum, qint64 maximum) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        reject(QStringLiteral("%1 expects a whole number from %2 to %3, not \"%4\"").arg(option).arg(minimum).arg(maximum).arg(text));
    return value;
}

} // namespace

DemoOptions parseDemoOptions(const QStringList& arguments) {
    DemoOptions options;
    options.date = QDate::currentDate();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) reject(QStringLiteral("%1 needs a value").arg(option));
        const QString value = arguments[++i];
        if (option == QLatin1String("--out")) {
            options.out = value;
        } else if (option == QLatin1String("--date")) {
            options.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!options.date.isValid()) reject(QStringLiteral("--date expects YYYY-MM-DD, not \"%1\"").arg(value));
        } else if (option == QLatin1String("--carcasses")) {
            options.carcasses = int(wholeNumber(option, value, kMinCarcasses, 10'000'000));
        } else if (option == QLatin1String("--days")) {
            options.days = int(wholeNumber(option, value, 1, 3660));
        } else if (option == QLatin1String("--seed")) {
            options.seed = quint64(wholeNumber(option, value, 0, std::numeric_limits<qint64>::max()));
        } else {
            reject(QStringLiteral("unknown option \"%1\"").arg(option));
        }
    }
    if (options.out.isEmpty()) reject(QStringLiteral("--out FILE is required"));
    return options;
}

} // namespace vorda::demo
