#pragma once

#include "report/output/page_source.h"

#include <QSizeF>
#include <QString>

#include <algorithm>

class QPrinter;
class QWidget;

namespace vorda::report {

class Document;
class Report;

// The pages of a report of `pageCount` pages that the printer's range asks
// for (all when none is set); none when the range lies past the end.
struct PageRange {
    int first = 1;
    int last = 0;
    int count() const { return std::max(0, last - first + 1); }
};
PageRange printedPages(int pageCount, const QPrinter& printer);

// Prints the pages of the printer's range (all when none is set), one page
// per sheet of the printer's paper, turned as the page is and never cut
// (placeOnSheet), the job titled with the report's title. The print system
// is asked before and after (PrintQueue): a printer that cannot take the job
// or a job it did not take throws ReportError naming the printer and why.
// Returns what the user is told of a job taken but waiting (a paused
// queue), else nothing. A printer set to print to a file writes the same
// pages to it as a kept file: a report archive of the whole report when the
// name ends ".raf" (see writeReportArchive), else a PDF (writePdf). (A
// spreadsheet is not made of pages: printSpreadsheet.)
QString printDocument(const Document& document, const PageSource& pages, QPrinter& printer);

// Shows the print dialog (page range allowed, print to file gives a PDF, a
// report archive or, where offered, a spreadsheet, proposed in the user's
// documents folder: FileKindTab), then, for a printer whose paper is not
// the report's `paper` (millimetres), asks whether to print on it; false
// when the user cancels. A page count of 0 leaves the range open.
bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& title, const QSizeF& paper, int pageCount,
                   bool offerSpreadsheet);

// True when the printer chosen prints to a spreadsheet file.
bool printsToSpreadsheet(const QPrinter& printer);
// Runs `report` once into the spreadsheet the printer prints to, with a
// progress window; false when the user stops it.
bool printSpreadsheet(Report& report, const QPrinter& printer, QWidget* parent);

// What a print through the dialog did: nothing (the user cancelled the
// dialog or the run), the printer, or a file written.
struct PrintResult {
    bool printed = false;
    QString fileName;  // the file written; empty for the printer
    QString note;      // a job taken but waiting: what printDocument tells
    explicit operator bool() const { return printed; }
};

// The print dialog, then the pages of a complete document with a progress
// window. With the report that made the document (when it has a
// spreadsheet), the dialog offers the spreadsheet too, which that report
// writes in a run of its own.
PrintResult printWithDialog(const Document& document, QWidget* parent, Report* report = nullptr);

} // namespace vorda::report
