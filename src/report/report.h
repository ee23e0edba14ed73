#pragma once

// The banded report engine.
//
// A template is declared as data plus a few handlers:
//
//   Report rel("ppRel");
//   rel.setDataPipeline(&ppBDEPipeline1);            // Pipeline over a ClientDataSet
//   rel.pageSetup().margins = {6.35, 6.35, 6.35, 6.35};
//   rel.header().setObjectName("ppHeaderBand2");
//   rel.header().setHeight(36.777);
//   auto& label = rel.header().add<Text>("ppLabel11");
//   label.setGeometry(88.9, 8.731, 104.511, 5.821);
//   label.setCaption("...");
//   Group& chamber = rel.addGroup("ppGroup2", "NUMERO_CAMARA");
//   chamber.setNewPage(true);
//   chamber.setReprintHeaderOnNewPage(true);
//   chamber.header().setBeforePrint([this](Band&) { reopenChamberData(); });
//   auto& sub = rel.detail().add<SubReport>("ppSubReport4");
//   sub.report().setDataPipeline(&ppBDEPipeline2);
//   sub.report().setColumns({0, 100}, 96, ReportBody::ColumnOrder::DownThenAcross);
//
// Objects are Qt objects named as declared, so `rel.findChild<Text*>("ppLabel40")`
// reaches any band or element. Handlers change element properties (caption,
// colour, visibility, picture) and they take effect in the band about to print.
//
// Production order: the report's before-print, then the title, then for each
// row of the pipeline the group footers that end and the group headers that
// begin, then the detail; the summary after the last row. Page header and
// footer frame every page; a band never overlaps the page footer.

#include "report/layout/band.h"
#include "report/layout/document.h"
#include "report/layout/elements.h"
#include "report/layout/generator.h"
#include "report/layout/group.h"
#include "report/output/page_source.h"
#include "report/layout/pipeline.h"
#include "report/layout/report_body.h"
#include "report/viewer/screen_device.h"
#include "report/layout/subreport.h"

#include <QMarginsF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

class QPrinter;

namespace vorda::report {

struct PageSetup {
    enum class Orientation { Portrait, Landscape };

    QSizeF paper{210.0, 297.0};  // A4, millimetres, portrait
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};

    QSizeF pageSize() const;
    double printableWidth() const;
};

class Report : public ReportBody {
    Q_OBJECT
public:
    explicit Report(const QString& name, QObject* parent = nullptr);

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }

    Band& header() { return *header_; }  // page header
    Band& footer() { return *footer_; }  // page footer

    // The report's name in its template.
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& value) { documentName_ = value; }
    // The report's own title, which its PDF and spreadsheet carry (the document name when empty).
    const QString& reportTitle() const { return reportTitle_; }
    // What the report is called where it goes: its title, else its document name.
    QString shownTitle() const { return reportTitle_.isEmpty() ? documentName_ : reportTitle_; }
    void setReportTitle(const QString& value) { reportTitle_ = value; }

    // "Screen", "Printer", "PDF" (a file: textFileName) or "Archive" (a
    // report archive the preview opens again: archiveFileName). Both files
    // default to the user's documents folder.
    const QString& deviceType() const { return deviceType_; }
    void setDeviceType(const QString& value) { deviceType_ = value; }
    const QString& textFileName() const { return textFileName_; }
    void setTextFileName(const QString& value) { textFileName_ = value; }
    const QString& archiveFileName() const { return archiveFileName_; }
    void setArchiveFileName(const QString& value) { archiveFileName_ = value; }

    // Produces every page and keeps it in memory, complete.
    std::shared_ptr<Document> generate();
    // Produces the pages into `consumer` as they are completed (PageConsumer).
    std::shared_ptr<Document> generate(PageConsumer& consumer);

    // Produces the report into the registered screen devices (the viewer),
    // which are given each page as it is made (and may cancel the run).
    void PrintToDevices();
    // Sends the report to its device type: the screen devices, the printer
    // through the print dialog (page range, print to file as PDF), or the file.
    void Print(QWidget* dialogParent = nullptr);
    // Produces the report straight into a PDF file (a kept file) without
    // keeping its pages in memory; `progress` is told the pages made so far.
    // Returns the page count.
    int printToFile(const QString& fileName, const std::function<void(int)>& progress = {});
    // The same into a report archive (see report_archive.h).
    int printToArchive(const QString& fileName, const std::function<void(int)>& progress = {});
    // The same onto `printer`, without a dialog (printDocument); `note` gets
    // what the user is told of a job taken but waiting.
    int printToPrinter(QPrinter& printer, QString& note, const std::function<void(int)>& progress = {});

    // What the report's owner writes as a spreadsheet of the report's data:
    // given the file name, it returns a writer that the report's own handlers
    // fill while the report runs once (its pages are laid out and dropped);
    // finish() completes the file. Without one the report has no spreadsheet.
    class SpreadsheetWriter {
    public:
        virtual ~SpreadsheetWriter() = default;
        virtual void finish() = 0;
    };
    using SpreadsheetExport = std::function<std::unique_ptr<SpreadsheetWriter>(const QString& fileName)>;
    bool hasSpreadsheet() const { return static_cast<bool>(spreadsheetExport_); }
    void setSpreadsheetExport(SpreadsheetExport value) { spreadsheetExport_ = std::move(value); }
    // Runs the report into a spreadsheet file (a kept file); returns the page count of the run.
    int printToSpreadsheet(const QString& fileName, const std::function<void(int)>& progress = {});

    void addScreenDevice(ScreenDevice* device);
    void removeScreenDevice(ScreenDevice* device);

private:
    using FileOutput = std::function<void(const Document&, const PageSource&)>;
    // Produces the pages into a spool (memory stays flat) and hands them to `output` once complete.
    int printThroughSpool(const FileOutput& output, const std::function<void(int)>& progress);

    PageSetup pageSetup_;
    Band* header_;
    Band* footer_;
    QString documentName_ = QStringLiteral("Report");
    QString reportTitle_;
    QString deviceType_ = QStringLiteral("Screen");
    QString textFileName_;
    QString archiveFileName_;
    std::vector<ScreenDevice*> screenDevices_;
    SpreadsheetExport spreadsheetExport_;
};

} // namespace vorda::report
