// The printer output, and print to file through the PDF output, the report archive or the report's spreadsheet.
#include "report/output/printer_output.h"

#include "report/layout/document.h"
#include "report/output/page_painter.h"
#include "report/output/pdf_output.h"
#include "report/output/file_kind.h"
#include "report/output/print_file_kind.h"
#include "report/output/print_progress.h"
#include "report/output/report_archive.h"
#include "report/report.h"
#include "report/report_error.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace vorda::report {

void printDocument(const Document& document, const PageSource& pages, QPrinter& printer) {
    if (document.pageCount() == 0) return;
    int first = 1;
    int last = document.pageCount();
    if (printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last) return;

    // A file the user keeps: checked at every step and put in place only when complete.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString fileName = printer.outputFileName();
        // The archive is the whole report, to be opened again, whatever range was asked for.
        if (fileKindOf(fileName) == FileKind::Archive) writeReportArchive(document, pages, fileName);
        else writePdf(document, pages, fileName, first, last);
        rememberWrittenFile(fileName);
        return;
    }

    printer.setFullPage(true);
    printer.setDocName(document.name());
    QPainter painter;
    const double scale = printer.resolution() / 25.4;
    try {
        pages(first, last, [&](const Page& page) {
            printer.setPageSize(QPageSize(page.size, QPageSize::Millimeter));
            if (!painter.isActive()) {
                if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
            } else if (!printer.newPage()) {
                throw ReportError(QStringLiteral("A impressão foi interrompida."));
            }
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, document, page);
            painter.restore();
        });
    } catch (...) {
        // A run stopped part-way sends nothing: the job is dropped, not ended.
        if (painter.isActive()) {
            printer.abort();
            painter.end();
        }
        throw;
    }
    if (painter.isActive() && !painter.end()) throw ReportError(QStringLiteral("A impressão foi interrompida."));
}

bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& documentName, int pageCount,
                   bool offerSpreadsheet) {
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
    // The kind of file goes in its own tab, which also proposes the name in the documents folder.
    // (Qt's Unix dialog names its file box "filename", its printer list "printers" and its kind "type".)
    dialog.setOptionTabs({new FileKindTab(dialog.findChild<QLineEdit*>(QStringLiteral("filename")),
                                          dialog.findChild<QComboBox*>(QStringLiteral("printers")),
                                          dialog.findChild<QLabel*>(QStringLiteral("type")), offerSpreadsheet,
                                          &dialog)});
    return dialog.exec() == QDialog::Accepted;
}

bool printsToSpreadsheet(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat &&
           fileKindOf(printer.outputFileName()) == FileKind::Spreadsheet;
}

bool printSpreadsheet(Report& report, const QPrinter& printer, QWidget* parent) {
    PrintProgress progress(parent);
    try {
        report.printToSpreadsheet(printer.outputFileName(), [&progress](int pages) { progress.pageMade(pages); });
    } catch (const Cancelled&) {
        return false;  // stopped by the user: the earlier file is untouched
    }
    rememberWrittenFile(printer.outputFileName());
    return true;
}

PrintResult printWithDialog(const Document& document, QWidget* parent, Report* report) {
    QPrinter printer(QPrinter::HighResolution);
    const bool offerSpreadsheet = report && report->hasSpreadsheet();
    if (!choosePrinter(printer, parent, document.name(), document.pageCount(), offerSpreadsheet)) return {};
    const QString fileName = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (offerSpreadsheet && printsToSpreadsheet(printer))
        return printSpreadsheet(*report, printer, parent) ? PrintResult{true, fileName} : PrintResult{};
    PrintProgress progress(parent);
    try {
        printDocument(document, progress.following(pagesOf(document), document.pageCount()), printer);
    } catch (const Cancelled&) {
        return {};  // stopped by the user: nothing was printed or kept
    }
    return {true, fileName};
}

} // namespace vorda::report
