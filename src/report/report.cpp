#include "report/report.h"

#include "data/statement_pulse.h"
#include "report/output/file_kind.h"
#include "report/layout/generator.h"
#include "report/output/page_spool.h"
#include "report/output/pdf_output.h"
#include "report/output/print_progress.h"
#include "report/output/printer_output.h"
#include "report/output/report_archive.h"
#include "report/report_error.h"

#include <QMessageBox>
#include <QPrinter>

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
      textFileName_(defaultFileName(FileKind::Pdf)),
      archiveFileName_(defaultFileName(FileKind::Archive)) {
}

namespace {

// Keeps every page in memory.
class KeepPages : public PageConsumer {
public:
    void pageReady(Document&, int) override {}
};

// Keeps every page in memory and shows each to the screen devices as it is made.
class ToScreens : public PageConsumer {
public:
    explicit ToScreens(const std::vector<ScreenDevice*>& devices) : devices_(devices) {}
    void pageReady(Document& document, int index) override {
        document_ = document.shared_from_this();
        pagesShown_ = index + 1;
        for (ScreenDevice* device : devices_) device->pageGenerated(document, pagesShown_);
    }
    // After a failed or cancelled run: the pages the devices were given, or
    // null when none was. The page being laid out when the run stopped is
    // unfinished and goes.
    std::shared_ptr<const Document> pagesShown() {
        if (document_) document_->keepPagesOfStoppedRun(pagesShown_);
        return document_;
    }

private:
    const std::vector<ScreenDevice*>& devices_;
    std::shared_ptr<Document> document_;
    int pagesShown_ = 0;
};

// Lays the pages out for a run that needs only what the handlers read: each page goes once complete.
class DropPages : public PageConsumer {
public:
    explicit DropPages(const std::function<void(int)>& progress) : progress_(progress) {}
    void pageReady(Document& document, int index) override {
        document.page(index).dropItems();
        if (progress_) progress_(index + 1);
    }

private:
    const std::function<void(int)>& progress_;
};

} // namespace

std::shared_ptr<Document> Report::generate() {
    KeepPages keep;
    std::shared_ptr<Document> document = generate(keep);
    document->completePages();
    return document;
}

std::shared_ptr<Document> Report::generate(PageConsumer& consumer) { return generateDocument(*this, consumer); }

void Report::PrintToDevices() {
    const std::vector<ScreenDevice*> devices = screenDevices_;
    ToScreens toScreens(devices);
    // A long statement of the run (a big chamber, the summary of a big day)
    // lets the devices answer, as they do between pages.
    const data::StatementPulse pulse([&devices] {
        for (ScreenDevice* device : devices) device->waitingForData();
    });
    std::shared_ptr<Document> document;
    try {
        for (ScreenDevice* device : devices) device->generationStarted();
        document = generate(toScreens);
    } catch (...) {
        const std::shared_ptr<const Document> shown = toScreens.pagesShown();
        for (ScreenDevice* device : devices) device->generationEnded(shown);
        throw;
    }
    document->completePages();
    for (ScreenDevice* device : devices) device->generationEnded(document);
}

void Report::Print(QWidget* dialogParent) {
    if (deviceType_ == QLatin1String("Screen")) {
        if (screenDevices_.empty()) throw ReportError(QStringLiteral("Nenhum visualizador ligado ao relatório."));
        PrintToDevices();
    } else if (deviceType_ == QLatin1String("Printer")) {
        // The dialog comes first; the report is produced only for a confirmed
        // print, once, through the spool (the page count is known only at the end).
        QPrinter printer(QPrinter::HighResolution);
        const QSizeF paper = pageSetup_.orientation == PageSetup::Orientation::Landscape ? pageSetup_.paper.transposed()
                                                                                       : pageSetup_.paper;
        if (!choosePrinter(printer, dialogParent, shownTitle(), paper, 0, hasSpreadsheet())) return;
        if (hasSpreadsheet() && printsToSpreadsheet(printer)) {
            printSpreadsheet(*this, printer, dialogParent);
            return;
        }
        PrintProgress progress(dialogParent);
        try {
            PageSpool spool([&progress](int count) { progress.pageMade(count); });
            const std::shared_ptr<Document> document = generate(spool);
            const QString note =
                printDocument(*document, progress.following(spool.pages(*document), document->pageCount()), printer);
            if (!note.isEmpty()) QMessageBox::information(dialogParent, QStringLiteral("Impressão"), note);
        } catch (const Cancelled&) {
            return;  // the user stopped it: nothing was printed or kept
        }
    } else if (deviceType_ == QLatin1String("PDF")) {
        printToFile(textFileName_);
    } else if (deviceType_ == QLatin1String("Archive")) {
        printToArchive(archiveFileName_);
    } else {
        throw ReportError(QStringLiteral("Dispositivo de saída desconhecido: \"%1\".").arg(deviceType_));
    }
}

int Report::printThroughSpool(const FileOutput& output, const std::function<void(int)>& progress) {
    PageSpool spool(progress);
    const std::shared_ptr<Document> document = generate(spool);
    output(*document, spool.pages(*document));
    return document->pageCount();
}

int Report::printToFile(const QString& fileName, const std::function<void(int)>& progress) {
    return printThroughSpool(
        [&](const Document& document, const PageSource& pages) { writePdf(document, pages, fileName); }, progress);
}

int Report::printToArchive(const QString& fileName, const std::function<void(int)>& progress) {
    return printThroughSpool(
        [&](const Document& document, const PageSource& pages) { writeReportArchive(document, pages, fileName); },
        progress);
}

int Report::printToPrinter(QPrinter& printer, QString& note, const std::function<void(int)>& progress) {
    return printThroughSpool(
        [&](const Document& document, const PageSource& pages) { note = printDocument(document, pages, printer); },
        progress);
}

int Report::printToSpreadsheet(const QString& fileName, const std::function<void(int)>& progress) {
    if (!spreadsheetExport_) throw ReportError(QStringLiteral("Este relatório não tem saída em planilha."));
    const std::unique_ptr<SpreadsheetWriter> writer = spreadsheetExport_(fileName);
    DropPages drop(progress);
    const std::shared_ptr<Document> document = generate(drop);
    writer->finish();
    return document->pageCount();
}

void Report::addScreenDevice(ScreenDevice* device) {
    if (std::find(screenDevices_.begin(), screenDevices_.end(), device) == screenDevices_.end())
        screenDevices_.push_back(device);
}

void Report::removeScreenDevice(ScreenDevice* device) {
    std::erase(screenDevices_, device);
}

} // namespace vorda::report
