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
    // vorda-preview opens), a spreadsheet of the report's data or a printer.
    enum class Output { Pdf, Archive, Spreadsheet, Printer };
    Output output = Output::Pdf;
    QString out;      // the file, or the printer (empty: the default printer)
    int fromPage = 0;  // the pages printed; 0: all
    int toPage = 0;
    int copies = 1;
    bool force = false;  // replace an OUT that is not the program's own kind of file
};

// The exit statuses, as --help tells them.
enum ExitStatus {
    kFailed = 1,
    kNoChamberRows = 3,    // nothing to print: no file written, nothing printed
    kNoPrinter = 4,        // no such printer, or no default printer
    kPrinterRefusing = 5,  // the printer refuses jobs
    kNoPrintServer = 6,    // the print system does not answer
    kJobNotTaken = 7,      // the print system did not take the job handed over
};

// Reads the command line (without the program's name); nothing when the
// usage was asked for and printed. Throws tools::UsageError with the message
// for the user.
std::optional<Options> parseOptions(const QStringList& arguments);

// The error text for standard error: the program's name, the message, the usage line.
QString usageError(const QString& message);

} // namespace vorda::mapeamento
