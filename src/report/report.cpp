#include "report/report.h"

#include "report/generator.h"
#include "report/pdf_output.h"
#include "report/printer_output.h"
#include "report/report_error.h"

#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>

namespace vorda::report {

QSizeF PageSetup::pageSize() const {
    return orientation == Orientation::Portrait ? paper : paper.transposed();
}

double PageSetup::printableWidth() const {
    return pageSize().width() - margins.left() - margins.right();
}

Report::Report(const QString& name, QObject* parent)
    : ReportBody(name, parent),
      header_(new Band(BandKind::PageHeader, name + QStringLiteral("Header"), this)),
      footer_(new Band(BandKind::PageFooter, name + QStringLiteral("Footer"), this)),
      textFileName_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Report.pdf")) {
}

std::shared_ptr<Document> Report::generate(const std::function<void(int)>& pageGenerated) {
    return generateDocument(*this, pageGenerated);
}

void Report::PrintToDevices() {
    const auto progress = [this](int pages) {
        for (ScreenDevice* device : screenDevices_) device->pageGenerated(pages);
    };
    std::shared_ptr<const Document> document = generate(progress);
    for (ScreenDevice* device : screenDevices_) device->receiveDocument(document);
}

void Report::Print(QWidget* dialogParent) {
    if (deviceType_ == QLatin1String("Screen")) {
        if (screenDevices_.empty()) throw ReportError(QStringLiteral("Nenhum visualizador ligado ao relatório."));
        PrintToDevices();
    } else if (deviceType_ == QLatin1String("Printer")) {
        // The dialog comes first; the report is produced only for a confirmed print.
        QPrinter printer(QPrinter::HighResolution);
        if (choosePrinter(printer, dialogParent, documentName_, 0)) printDocument(*generate(), printer);
    } else if (deviceType_ == QLatin1String("PDF")) {
        writePdf(*generate(), textFileName_);
    } else {
        throw ReportError(QStringLiteral("Dispositivo de saída desconhecido: \"%1\".").arg(deviceType_));
    }
}

void Report::addScreenDevice(ScreenDevice* device) {
    if (std::find(screenDevices_.begin(), screenDevices_.end(), device) == screenDevices_.end())
        screenDevices_.push_back(device);
}

void Report::removeScreenDevice(ScreenDevice* device) {
    std::erase(screenDevices_, device);
}

} // namespace vorda::report
