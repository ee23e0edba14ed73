/*
 * Turns one --bind argument of the form NAME=TYPE:VALUE into a typed Binding, and throws
 * std::invalid_argument quoting the whole argument when any part is bad.
 */
#include "bind_option.h"

#include <QDateTime>

#include <limits>
#include <stdexcept>

namespace vorda::sqltool {

namespace {

[[noreturn]] void reject(const QString& option, const QString& why) {
    throw std::invalid_argument(QStringLiteral("--bind %1: %2").arg(option, why).toStdString());
}

} // namespace

Binding parseBinding(const QString& option) {
    const qsizetype equals = option.indexOf(u'=');
    // The colon is searched for only after the first '=', so the name can hold no '=' but the
    // value may hold both; "T=date:2026-03-10 08:00:00" gives type date and that full text.
    const qsizetype colon = option.indexOf(u':', equals + 1);
    // equals is 0 for "=int:1", which has an empty name, and -1 when there is no '='; both are
    // refused.
    if (equals <= 0 || colon < 0) reject(option, QStringLiteral("expected NAME=TYPE:VALUE"));

    Binding binding;
    binding.name = option.left(equals).trimmed();
    const QString type = option.mid(equals + 1, colon - equals - 1);
    const QString text = option.mid(colon + 1);
    bool ok = false;
    if (type == QLatin1String("num")) {
        binding.type = data::ParamType::Float;
        binding.value = text.toDouble(&ok);
    } else if (type == QLatin1String("int")) {
        binding.type = data::ParamType::Integer;
        binding.value = text.toInt(&ok);
    } else if (type == QLatin1String("str")) {
        binding.type = data::ParamType::String;
        binding.value = text;
        ok = true;
    } else if (type == QLatin1String("date")) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        const QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ok = date.isValid() || dateTime.isValid();
        // A date alone gives a Date and a date with a time gives a DateTime; when neither parses
        // the type is still set, but ok rejects the value.
        binding.type = date.isValid() ? data::ParamType::Date : data::ParamType::DateTime;
        binding.value = date.isValid() ? QVariant(date) : QVariant(dateTime);
    } else {
        reject(option, QStringLiteral("TYPE must be num, int, str or date"));
    }
    if (!ok) reject(option, QStringLiteral("\"%1\" is not a valid %2 value").arg(text, type));
    return binding;
}

} // namespace vorda::sqltool
