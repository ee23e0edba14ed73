#include "mapeamento_options.h"

#include <stdexcept>

namespace vorda::mapeamento {

namespace {

[[noreturn]] void reject(const QString& message) { throw std::invalid_argument(message.toStdString()); }

double number(const QString& option, const QString& value) {
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok) reject(QStringLiteral("%1 expects a number, not \"%2\"").arg(option, value));
    return result;
}

} // namespace

Options parseOptions(const QStringList& arguments) {
    Options options;
    bool hasLine = false;
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) reject(option + QStringLiteral(" needs a value"));
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--connection-file")) {
            options.connectionFile = value;
        } else if (option == QLatin1String("--line")) {
            options.line = number(option, value);
            hasLine = true;
        } else if (option == QLatin1String("--date")) {
            options.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!options.date.isValid()) reject(QStringLiteral("--date expects a date YYYY-MM-DD, not \"%1\"").arg(value));
        } else if (option == QLatin1String("--chambers")) {
            options.chambers = value.split(QLatin1Char(','));
        } else if (option == QLatin1String("--destinations")) {
            options.destinations = value.split(QLatin1Char(','));
        } else if (option == QLatin1String("--company")) {
            options.company = number(option, value);
        } else if (option == QLatin1String("--pdf")) {
            options.pdf = value;
        } else {
            reject(QStringLiteral("unknown option \"%1\"").arg(option));
        }
    }
    if (options.connectionFile.isEmpty()) reject(QStringLiteral("--connection-file F is required"));
    if (!hasLine) reject(QStringLiteral("--line ID is required"));
    if (!options.date.isValid()) reject(QStringLiteral("--date YYYY-MM-DD is required"));
    if (options.pdf.isEmpty()) reject(QStringLiteral("--pdf OUT is required"));
    return options;
}

} // namespace vorda::mapeamento
