#include "report/printer_output.h"

#include "report/document.h"
#include "report/page_painter.h"
#include "report/report_error.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace vorda::report {

void printDocument(const Document& document, QPrinter& printer) {
    if (document.pageCount() == 0) return;
    int first = 1;
    int last = document.pageCount();
    if (printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last) return;

    printer.setFullPage(true);
    printer.setDocName(document.name());
    printer.setPageSize(QPageSize(document.page(first - 1).size, QPageSize::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    const double scale = printer.resolution() / 25.4;
    for (int number = first; number <= last; ++number) {
        if (number > first) printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document, document.page(number - 1));
        painter.restore();
    }
    painter.end();
}

bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& documentName, int pageCount) {
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
    return dialog.exec() == QDialog::Accepted;
}

bool printWithDialog(const Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, parent, document.name(), document.pageCount())) return false;
    printDocument(document, printer);
    return true;
}

} // namespace vorda::report
