#pragma once

#include "report/report.h"
#include "report/viewer/screen_device.h"
#include "report/viewer/text_search.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;
class QWheelEvent;
class QListView;
class QModelIndex;
class QScrollArea;
class QScrollBar;
class QTreeView;

namespace vorda::report {

class Document;
class OutlineModel;
class PageView;
class ThumbnailModel;

// Shows a generated report one page at a time in a scrolled page area, with
// an outline (a node per page and per group), page thumbnails and text search
// at its side. Becomes the report's screen device when given the report.
//
// The scrolled page area maps onto scroll-bar terms as: Position = value(),
// Increment = singleStep(), Range - visible height = maximum().
class Viewer : public QWidget, public ScreenDevice {
    Q_OBJECT
public:
    enum ZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    Report* report() const { return report_; }
    void setReport(Report* report);
    std::shared_ptr<const Document> document() const { return document_; }

    // While a run is making pages: they show as they come, the window keeps
    // answering, and cancelGeneration() ends the run at the next page.
    bool generating() const { return generating_; }
    void cancelGeneration() { cancelRequested_ = generating_; }

    // Paging; page numbers are 1-based and outside ones are ignored. Going
    // to a page drops the page awaited (awaitPage). LastPage while a run
    // makes pages shows the last one made and, when the run ends, the
    // report's last page.
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int pageNo);
    int absolutePageNo() const { return pageIndex_ + 1; }  // 0 before generation
    int pageCount() const;  // pages that can be shown (while generating: those made so far)
    // While a run makes pages: shows page `pageNo`, not made yet, as soon as
    // it is; the status says it is awaited. A run that ends without it shows
    // its last page and emits pageAwaitedMissing.
    void awaitPage(int pageNo);
    int pageAwaited() const { return pageAwaited_; }  // 0: none
    // The status says which pages there are, for a page number refused;
    // the next page shown, or going to the page shown, says the page again.
    void sayWhichPagesExist();

    // Prints the generated pages through the print dialog (not while
    // generating). Pages of a run that stopped part-way are refused
    // (ReportError): their page count is not the report's. The status then
    // says what became of it: the file written, the printer, or cancelled.
    void Print();

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting value);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int value);  // also makes the setting a percentage
    // Screen pixels per millimetre for the current zoom and viewport.
    double pixelsPerMm() const;

    const QString& statusText() const { return status_; }

    int DeadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);
    QColor PageColor() const { return pageColor_; }
    void setPageColor(const QColor& value);

    QScrollArea* scrollBox() const { return scrollArea_; }
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;
    int clientHeight() const;  // visible height of the page area

    QTreeView* outlineView() const { return outline_; }
    QListView* thumbnailList() const { return thumbnails_; }
    QLineEdit* searchBox() const { return searchBox_; }

    // Text search across pages, ignoring case and accents: goes to the first
    // match and marks it; false when nothing matches. findNext goes on from
    // the match shown. A search made while a run makes pages looks through
    // those made; when the run ends it counts the whole report and the match
    // shown stays marked. Emptying the search box drops the mark.
    bool findText(const QString& needle);
    bool findNext();

    // Shows a complete document from its first page.
    void receiveDocument(std::shared_ptr<const Document> document);

    // ScreenDevice
    void generationStarted() override;
    void pageGenerated(Document& document, int pagesSoFar) override;
    void generationEnded(std::shared_ptr<const Document> document) override;
    void waitingForData() override;

signals:
    void OnPageChange();
    void OnStatusChange();
    // The run ended with fewer pages than the one awaited.
    void pageAwaitedMissing();

protected:
    // Zoom follows the page area's size; the wheel over the page pages on, with Ctrl it zooms.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kMinZoom = 10;   // percent
    static constexpr int kMaxZoom = 400;  // percent

    bool turnWheel(const QWheelEvent& wheel);
    // Lets the window answer in the middle of a run; throws Cancelled once the run is to stop.
    void answerDuringRun();
    void showPage(int index);
    QString pageStatus() const;  // "Página N de M"
    void showMatch();
    void dropSearchMark();
    void searchAgainWholeReport(bool matchShown);
    bool outlineCaptionCut(const QModelIndex& index) const;
    void applyZoom();
    void setStatus(const QString& text);
    void setGeneratingStatus();
    void fitOutlineColumn();
    void selectCurrentInAids();
    void showDocument(std::shared_ptr<const Document> document, int pageIndex);

    QPointer<Report> report_;  // owned by the template's owner
    std::shared_ptr<const Document> document_;
    int pageIndex_ = -1;
    bool generating_ = false;
    bool cancelRequested_ = false;
    int pagesMade_ = 0;
    int pageAwaited_ = 0;
    bool lastPageAwaited_ = false;
    bool pagesSaid_ = false;  // the status says which pages exist
    ZoomSetting zoomSetting_ = zsPageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    QColor pageColor_ = Qt::white;
    QString status_;
    QString searched_;  // the text of the matches
    std::vector<TextMatch> matches_;
    int matchIndex_ = -1;

    QScrollArea* scrollArea_;
    PageView* pageView_;
    QTreeView* outline_;
    OutlineModel* outlineModel_;
    QListView* thumbnails_;
    ThumbnailModel* thumbnailModel_;
    QLineEdit* searchBox_;
};

} // namespace vorda::report
