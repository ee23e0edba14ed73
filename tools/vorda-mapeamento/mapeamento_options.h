#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorda::mapeamento {

// The command line of vorda-mapeamento. The chamber and destination lists
// are split at commas into the lines the report window's two boxes would
// hold; their codes are checked where the window checks them.
struct Options {
    QString connectionFile;
    double line = 0;
    QDate date;
    QStringList chambers;
    QStringList destinations;
    std::optional<double> company;
    QString pdf;
};

// Throws std::invalid_argument with a message for the user.
Options parseOptions(const QStringList& arguments);

inline const char* const kUsage =
    "usage: vorda-mapeamento --connection-file F --line ID --date YYYY-MM-DD\n"
    "                        [--chambers 101,102] [--destinations A,B] [--company N] --pdf OUT";

} // namespace vorda::mapeamento
