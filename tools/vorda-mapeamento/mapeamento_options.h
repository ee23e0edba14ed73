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
    // Exactly one output is given: a PDF, a report archive (which
    // vorda-preview opens) or a spreadsheet of the report's data.
    enum class Output { Pdf, Archive, Spreadsheet };
    Output output = Output::Pdf;
    QString out;
    bool force = false;  // replace an OUT that is not the program's own kind of file
};

// Reads the command line (without the program's name); nothing when the
// usage was asked for and printed. Throws tools::UsageError with the message
// for the user.
std::optional<Options> parseOptions(const QStringList& arguments);

// The error text for standard error: the program's name, the message, the usage line.
QString usageError(const QString& message);

} // namespace vorda::mapeamento
