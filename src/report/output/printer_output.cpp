// The printer output, and print to file through the PDF output, the report archive or the report's spreadsheet.
#include "report/output/printer_output.h"

#include "forms/module_frame.h"
#include "report/layout/document.h"
#include "report/output/page_painter.h"
#include "report/output/pdf_output.h"
#include "report/output/file_kind.h"
#include "report/output/print_file_kind.h"
#include "report/output/print_progress.h"
#include "report/output/print_queue.h"
#include "report/output/sheet_placement.h"
#include "report/output/report_archive.h"
#include "report/report.h"
#include "report/report_error.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace vorda::report {

namespace {

// A paper size held portrait, so that papers compare whichever way they were turned.
QSizeF portrait(const QSizeF& size) { return size.width() > size.height() ? size.transposed() : size; }

// The printer's paper held portrait, and its unprintable margins as the sheet is turned now, in millimetres.
QSizeF paperOf(const QPrinter& printer) { return portrait(printer.pageLayout().pageSize().size(QPageSize::Millimeter)); }

QMarginsF unprintableOf(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// Each page on its own sheet of the printer's paper, turned as the page is
// and fitted to it (placeOnSheet): never cut by a sheet left landscape, a
// smaller paper or the printer's margins.
void paintOnSheets(const Document& document, const PageSource& pages, int first, int last, QPrinter& printer,
                   PrintQueue& queue) {
    printer.setFullPage(true);
    const QSizeF paper = paperOf(printer);
    QPainter painter;
    const double dotsPerMm = printer.resolution() / 25.4;
    try {
        pages(first, last, [&](const Page& page) {
            printer.setPageOrientation(orientationOf(page.size));
            const SheetPlacement placement = placeOnSheet(page.size, contentOf(page), paper, unprintableOf(printer));
            if (!painter.isActive()) {
                if (!painter.begin(&printer))
                    throw PrintError(PrintError::Kind::NotTaken, printer.printerName(),
                                     QStringLiteral("não foi possível iniciar o trabalho"));
            } else if (!printer.newPage()) {
                throw ReportError(QStringLiteral("A impressão foi interrompida."));
            }
            painter.save();
            painter.scale(dotsPerMm, dotsPerMm);
            painter.translate(placement.origin);
            painter.scale(placement.scale, placement.scale);
            paintPage(painter, document, page);
            painter.restore();
        });
    } catch (...) {
        // A run stopped part-way sends nothing: the job is dropped, not ended,
        // and what the printer handed over all the same is taken back.
        if (painter.isActive()) {
            printer.abort();
            painter.end();
            queue.withdraw();
        }
        throw;
    }
    if (painter.isActive() && !queue.handOver(painter))
        throw PrintError(PrintError::Kind::NotTaken, printer.printerName(),
                         QStringLiteral("o sistema de impressão não aceitou o trabalho"));
}

// Asks before printing on a paper other than the report's; false when the user stops there.
bool confirmPaper(const QPrinter& printer, const QSizeF& reportPaper, QWidget* parent) {
    if (reportPaper.isEmpty()) return true;
    const QSizeF paper = paperOf(printer);
    const QSizeF report = portrait(reportPaper);
    if (std::abs(paper.width() - report.width()) < 1 && std::abs(paper.height() - report.height()) < 1) return true;
    const bool reduced = paper.width() < report.width() || paper.height() < report.height();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Papel diferente"),
                    QStringLiteral("O papel escolhido (%1) não é o do relatório (%2): %3")
                        .arg(printer.pageLayout().pageSize().name(), QPageSize(report, QPageSize::Millimeter).name(),
                             reduced ? QStringLiteral("as páginas serão reduzidas para caber na folha.")
                                     : QStringLiteral("as páginas sairão no tamanho do relatório, no meio da folha.")),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("PapelDiferente"));
    QPushButton* print = box.addButton(QStringLiteral("Imprimir"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(print);
    forms::ModuleFrame::exec(box);
    return box.clickedButton() == print;
}

// Qt's free-text "Páginas" box refuses every entry; the "de ... a" range does the job.
void hideFreePageBox(QPrintDialog& dialog) {
    for (const char* name : {"pagesRadioButton", "pagesLineEdit"})
        if (QWidget* widget = dialog.findChild<QWidget*>(QLatin1String(name))) widget->setVisible(false);
}

} // namespace

PageRange printedPages(int pageCount, const QPrinter& printer) {
    PageRange range{1, pageCount};
    if (printer.fromPage() > 0) {
        range.first = std::max(1, printer.fromPage());
        range.last = std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount);
    }
    return range;
}

QString printDocument(const Document& document, const PageSource& pages, QPrinter& printer) {
    const PageRange range = printedPages(document.pageCount(), printer);
    if (range.count() == 0) return {};

    // A file the user keeps: checked at every step and put in place only when complete.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString fileName = printer.outputFileName();
        // The archive is the whole report, to be opened again, whatever range was asked for.
        if (fileKindOf(fileName) == FileKind::Archive) writeReportArchive(document, pages, fileName);
        else writePdf(document, pages, fileName, range.first, range.last);
        rememberWrittenFile(fileName);
        return {};
    }

    if (printer.printerName().isEmpty())
        throw PrintError(PrintError::Kind::NoPrinter, QString(), QStringLiteral("nenhuma impressora está instalada"));
    printer.setDocName(document.title());
    printer.setCreator(document.title());
    PrintQueue queue(printer.printerName());
    queue.checkReady();
    paintOnSheets(document, pages, range.first, range.last, printer, queue);
    return queue.confirmAccepted();
}

bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& title, const QSizeF& paper, int pageCount,
                   bool offerSpreadsheet) {
    printer.setDocName(title);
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
    // After the dialog has set up its controls for showing, which shows the box again.
    QTimer::singleShot(0, &dialog, [&dialog] { hideFreePageBox(dialog); });
    if (forms::ModuleFrame::exec(dialog) != QDialog::Accepted) return false;
    return printer.outputFormat() != QPrinter::NativeFormat || confirmPaper(printer, paper, parent);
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
    const QSizeF paper = document.pageCount() > 0 ? document.page(0).size : QSizeF();
    if (!choosePrinter(printer, parent, document.title(), paper, document.pageCount(), offerSpreadsheet)) return {};
    const QString fileName = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (offerSpreadsheet && printsToSpreadsheet(printer))
        return printSpreadsheet(*report, printer, parent) ? PrintResult{true, fileName, {}} : PrintResult{};
    PrintProgress progress(parent);
    try {
        const QString note = printDocument(document, progress.following(pagesOf(document), document.pageCount()), printer);
        return {true, fileName, note};
    } catch (const Cancelled&) {
        return {};  // stopped by the user: nothing was printed or kept
    }
}

} // namespace vorda::report
