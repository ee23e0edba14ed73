#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorda::demo {

struct DemoOptions {
    QString out;
    QDate date;          // the report day; earlier days are history
    int carcasses = 2000;  // per day
    int days = 1;        // slaughter days, the report day included
    quint64 seed = 1;
    bool force = false;  // replace an OUT that is not a database
};

// The smallest day that still shows every situation the report handles.
constexpr int kMinCarcasses = 500;

// Reads the command line (without the program name); the date defaults to
// today. Nothing when the usage was asked for and printed. Throws
// tools::UsageError with a message for the user.
std::optional<DemoOptions> parseDemoOptions(const QStringList& arguments);

// The error text for standard error: the program's name, the message, the usage line.
QString demoUsageError(const QString& message);

} // namespace vorda::demo
