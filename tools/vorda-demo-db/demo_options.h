#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorda::demo {

struct DemoOptions {
    QString out;
    QDate date;          // the report day; earlier days are history
    int carcasses = 2000;  // per day
    int days = 1;        // slaughter days, the report day included
    quint64 seed = 1;
};

// The smallest day that still shows every situation the report handles.
constexpr int kMinCarcasses = 500;

inline const char* const kDemoUsage =
    "usage: vorda-demo-db --out FILE [--date YYYY-MM-DD] [--carcasses N] [--days D] [--seed S]";

// Reads the command line (without the program name); the date defaults to
// today. Throws std::invalid_argument with a message for the user.
DemoOptions parseDemoOptions(const QStringList& arguments);

} // namespace vorda::demo
