#pragma once

#include "report/report_error.h"

#include <QString>

class QPainter;

namespace vorda::report {

// What the print system says of a printer and of the job handed to it. Qt's
// printer hands a job over without looking at the answer, so printDocument
// asks here before the pages are made and again once the job is handed over.
// A print that did not reach its printer: the message names the printer and
// why; the kind tells the failures apart (the command line's exit status).
class PrintError : public ReportError {
public:
    enum class Kind {
        NoPrinter,  // no such printer (any more), or no printer at all
        Refusing,   // the printer refuses jobs
        NoServer,   // the print system does not answer
        NotTaken,   // the job was handed over but the print system did not take or keep it
    };
    PrintError(Kind kind, const QString& printer, const QString& reason);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class PrintQueue {
public:
    explicit PrintQueue(QString printerName);

    // Throws PrintError when the printer cannot take a job now (gone,
    // refusing jobs, no print server).
    void checkReady();
    // Ends the painter on the printer, which hands the job over; false when
    // the print system would not take it there and then.
    bool handOver(QPainter& painter);
    // After the job was handed over: throws PrintError when the print
    // system did not take it; else what the user is told of it, empty when
    // the printer prints it now.
    QString confirmAccepted();
    // A print stopped part-way: takes back whatever of it reached the print
    // system (Qt's printer hands the pages made so far over when it ends).
    void withdraw();

private:
    QString printer_;
    int lastJobBefore_ = 0;  // where the print system identifies jobs by number
};

inline PrintError::PrintError(Kind kind, const QString& printer, const QString& reason)
    : ReportError(QStringLiteral("O relatório não foi impresso na impressora \"%1\": %2.").arg(printer, reason)),
      kind_(kind) {}

} // namespace vorda::report
