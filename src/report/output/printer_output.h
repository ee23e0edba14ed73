#pragma once

#include "report/output/page_source.h"

#include <QString>

class QPrinter;
class QWidget;

namespace vorda::report {

class Document;

// Prints the pages of the printer's range (all when none is set), one page
// per sheet, at each page's size. A printer set to print to a file writes
// the same pages to it as a kept file: a report archive of the whole report
// when the name ends ".raf" (see writeReportArchive), else a PDF (writePdf).
void printDocument(const Document& document, const PageSource& pages, QPrinter& printer);

// Shows the print dialog (page range allowed, print to file gives a PDF or a
// report archive, proposed in the user's documents folder: FileKindTab);
// false when the user cancels. A page count of 0 leaves the range open.
bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& documentName, int pageCount);

// The print dialog, then the pages of a complete document with a progress
// window; false when the user cancels either.
bool printWithDialog(const Document& document, QWidget* parent);

} // namespace vorda::report
