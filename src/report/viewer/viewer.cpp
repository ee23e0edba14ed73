// The report viewer: the page shown, its outline, thumbnails and text search,
// filled as a run makes the pages.
#include "report/viewer/viewer.h"

#include "report/layout/document.h"
#include "report/output/printer_output.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/viewer/outline_model.h"
#include "report/viewer/page_view.h"
#include "report/viewer/thumbnail_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace vorda::report {

Viewer::Viewer(QWidget* parent)
    : QWidget(parent),
      scrollArea_(new QScrollArea),
      pageView_(new PageView),
      outline_(new QTreeView),
      outlineModel_(new OutlineModel(this)),
      thumbnails_(new QListView),
      thumbnailModel_(new ThumbnailModel(this)),
      searchBox_(new QLineEdit) {
    scrollArea_->setObjectName(QStringLiteral("ScrollBox"));
    scrollArea_->setWidget(pageView_);
    scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Dark);  // button shadow around the page
    verticalScrollBar()->setSingleStep(10);
    horizontalScrollBar()->setSingleStep(10);

    outline_->setObjectName(QStringLiteral("Outline"));
    outline_->setModel(outlineModel_);
    outline_->setHeaderHidden(true);
    outline_->setFocusPolicy(Qt::NoFocus);
    outline_->setUniformRowHeights(true);
    outline_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long group caption ("Câmara 12 - Câmara 12 - Túnel") or page number
    // is scrolled to, never elided: the column grows to the widest entry shown
    // (fitOutlineColumn), measured as the entries come into view. One that
    // the panel cuts shows whole as a tool tip.
    outline_->header()->setSectionResizeMode(QHeaderView::Interactive);
    outline_->header()->setStretchLastSection(false);
    outline_->viewport()->installEventFilter(this);
    thumbnails_->setObjectName(QStringLiteral("Thumbnails"));
    thumbnails_->setModel(thumbnailModel_);
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setFlow(QListView::TopToBottom);
    thumbnails_->setWrapping(false);
    thumbnails_->setMovement(QListView::Static);
    thumbnails_->setIconSize(QSize(ThumbnailModel::kWidth, ThumbnailModel::kWidth * 3 / 2));
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setFocusPolicy(Qt::NoFocus);
    searchBox_->setObjectName(QStringLiteral("Search"));
    searchBox_->setPlaceholderText(QStringLiteral("Localizar texto"));
    searchBox_->setClearButtonEnabled(true);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("Aids"));
    tabs->addTab(outline_, QStringLiteral("Sumário"));
    tabs->addTab(thumbnails_, QStringLiteral("Miniaturas"));
    tabs->setFocusPolicy(Qt::NoFocus);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(searchBox_);
    sideLayout->addWidget(tabs);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(side);
    splitter->addWidget(scrollArea_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(outline_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { GotoPage(index.data(OutlineModel::kPageRole).toInt() + 1); });
    connect(thumbnails_, &QListView::clicked, this, [this](const QModelIndex& index) { GotoPage(index.row() + 1); });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        if (!matches_.empty() && matchIndex_ >= 0) findNext();
        else findText(searchBox_->text());
    });
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        matches_.clear();
        if (text.isEmpty()) dropSearchMark();
    });

    scrollArea_->viewport()->installEventFilter(this);
    applyZoom();
}

Viewer::~Viewer() {
    if (report_) report_->removeScreenDevice(this);
    if (generating_) QGuiApplication::restoreOverrideCursor();
}

void Viewer::setReport(Report* report) {
    if (report_) report_->removeScreenDevice(this);
    report_ = report;
    if (report_) report_->addScreenDevice(this);
}

int Viewer::pageCount() const {
    if (!document_) return 0;
    return generating_ ? pagesMade_ : document_->pageCount();
}

void Viewer::FirstPage() { GotoPage(1); }
void Viewer::PriorPage() { GotoPage(absolutePageNo() - 1); }
void Viewer::NextPage() { GotoPage(absolutePageNo() + 1); }

void Viewer::LastPage() {
    GotoPage(pageCount());
    // The last page made so far is not the report's: the real one follows at the end of the run.
    if (!generating_) return;
    lastPageAwaited_ = true;
    setGeneratingStatus();
}

void Viewer::GotoPage(int pageNo) {
    if (pageNo < 1 || pageNo > pageCount()) return;
    const bool pageWasAwaited = std::exchange(pageAwaited_, 0) != 0;
    const bool awaiting = std::exchange(lastPageAwaited_, false) || pageWasAwaited;
    if (pageNo != absolutePageNo()) showPage(pageNo - 1);
    else if (awaiting) setGeneratingStatus();
    else if (pagesSaid_) setStatus(pageStatus());
}

void Viewer::sayWhichPagesExist() {
    const int count = pageCount();
    const QString said = count == 0   ? QStringLiteral("Página inexistente: o relatório não tem páginas")
                         : generating_ ? QStringLiteral("Página inexistente: geradas até agora as páginas de 1 a %1").arg(count)
                         : count == 1  ? QStringLiteral("Página inexistente: o relatório tem só a página 1")
                                       : QStringLiteral("Página inexistente: páginas de 1 a %1").arg(count);
    setStatus(document_ && document_->unfinished() ? said + QStringLiteral(" (relatório interrompido)") : said);
    pagesSaid_ = true;
}

void Viewer::awaitPage(int pageNo) {
    if (!generating_ || pageNo <= pageCount()) {
        GotoPage(pageNo);
        return;
    }
    lastPageAwaited_ = false;
    pageAwaited_ = pageNo;
    setGeneratingStatus();
}

void Viewer::showPage(int index) {
    const bool changed = index != pageIndex_;
    pageIndex_ = index;
    pageView_->setPage(document_, index);
    pageView_->setScale(pixelsPerMm(), deadSpace_);
    selectCurrentInAids();
    setStatus(pageStatus());
    if (changed) emit OnPageChange();
}

QString Viewer::pageStatus() const {
    const QString shown = QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount());
    return document_->unfinished() ? shown + QStringLiteral(" (relatório interrompido)") : shown;
}

void Viewer::Print() {
    if (!document_ || generating_) return;
    if (document_->unfinished())
        throw ReportError(QStringLiteral("O relatório foi interrompido antes da última página e não pode ser impresso "
                                         "nem arquivado. Feche a visualização e gere-o novamente."));
    const PrintResult result = printWithDialog(*document_, this, report_);
    setStatus(!result                     ? QStringLiteral("Impressão cancelada.")
              : !result.note.isEmpty()    ? result.note
              : result.fileName.isEmpty() ? QStringLiteral("Relatório enviado à impressora.")
                                          : QStringLiteral("Arquivo gravado: %1").arg(QDir::toNativeSeparators(result.fileName)));
}

void Viewer::setZoomSetting(ZoomSetting value) {
    zoomSetting_ = value;
    applyZoom();
}

void Viewer::setZoomPercentage(int value) {
    zoomPercentage_ = std::max(1, value);
    zoomSetting_ = zsPercentage;
    applyZoom();
}

double Viewer::pixelsPerMm() const {
    const double actual = logicalDpiX() / 25.4;
    if (zoomSetting_ == zsPercentage || !document_ || pageIndex_ < 0) return actual * zoomPercentage_ / 100.0;
    const QSizeF page = document_->page(pageIndex_).size;
    const QSize viewport = scrollArea_->viewport()->size();
    const double byWidth = (viewport.width() - 2.0 * deadSpace_) / page.width();
    if (zoomSetting_ == zsPageWidth) return std::max(0.1, byWidth);
    const double byHeight = (viewport.height() - 2.0 * deadSpace_) / page.height();
    return std::max(0.1, std::min(byWidth, byHeight));
}

void Viewer::applyZoom() {
    pageView_->setScale(pixelsPerMm(), deadSpace_);
}

void Viewer::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    applyZoom();
}

void Viewer::setPageColor(const QColor& value) {
    pageColor_ = value;
    pageView_->setPageColor(value);
}

QScrollBar* Viewer::verticalScrollBar() const { return scrollArea_->verticalScrollBar(); }
QScrollBar* Viewer::horizontalScrollBar() const { return scrollArea_->horizontalScrollBar(); }
int Viewer::clientHeight() const { return scrollArea_->viewport()->height(); }

void Viewer::setStatus(const QString& text) {
    pagesSaid_ = false;
    if (status_ == text) return;
    status_ = text;
    emit OnStatusChange();
}

bool Viewer::findText(const QString& needle) {
    // While a run makes pages, the page being laid out is not searched yet.
    matches_ = document_ ? report::findText(*document_, needle, pageCount()) : std::vector<TextMatch>{};
    matchIndex_ = -1;
    searched_ = needle;
    if (matches_.empty()) {
        pageView_->setMark(QRectF());
        setStatus(QStringLiteral("Texto não encontrado: \"%1\"").arg(needle));
        return false;
    }
    return findNext();
}

bool Viewer::findNext() {
    if (matches_.empty()) return false;
    matchIndex_ = (matchIndex_ + 1) % static_cast<int>(matches_.size());
    const TextMatch& match = matches_[matchIndex_];
    GotoPage(match.page + 1);
    showMatch();
    const QPoint at = pageView_->toPixels(match.rect.topLeft());
    scrollArea_->ensureVisible(at.x(), at.y(), 50, 50);
    return true;
}

void Viewer::showMatch() {
    pageView_->setMark(matches_[std::size_t(matchIndex_)].rect);
    setStatus(QStringLiteral("Ocorrência %1 de %2").arg(matchIndex_ + 1).arg(matches_.size()));
}

void Viewer::dropSearchMark() {
    if (pageView_->mark().isNull()) return;
    pageView_->setMark(QRectF());
    if (pageIndex_ >= 0 && !generating_) setStatus(pageStatus());
}

void Viewer::searchAgainWholeReport(bool matchShown) {
    // A search made while the pages were made counted only those made by
    // then; the match it showed stays the current one.
    if (matches_.empty() || matchIndex_ < 0) return;
    const TextMatch current = matches_[std::size_t(matchIndex_)];
    matches_ = report::findText(*document_, searched_, pageCount());
    const auto found = std::find(matches_.begin(), matches_.end(), current);
    matchIndex_ = found == matches_.end() ? -1 : int(found - matches_.begin());
    if (matchShown && matchIndex_ >= 0 && current.page == pageIndex_) showMatch();
}

void Viewer::generationStarted() {
    // The hourglass stays while pages are made; generationEnded restores it
    // on every way out of the run.
    if (!generating_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    generating_ = true;
    cancelRequested_ = false;
    pagesMade_ = 0;
    pageAwaited_ = 0;
    lastPageAwaited_ = false;
    matches_.clear();
    document_.reset();
    pageIndex_ = -1;
    thumbnailModel_->setDocument(nullptr);
    outlineModel_->setDocument(nullptr);
    pageView_->setPage(nullptr, -1);
    setGeneratingStatus();
}

void Viewer::setGeneratingStatus() {
    const QString making = QStringLiteral("Gerando página %1...").arg(pagesMade_ + 1);
    if (pageAwaited_ != 0) setStatus(QStringLiteral("Aguardando a página %1. %2").arg(pageAwaited_).arg(making));
    else if (lastPageAwaited_) setStatus(QStringLiteral("Aguardando a última página. %1").arg(making));
    else setStatus(making);
}

void Viewer::pageGenerated(Document& document, int pagesSoFar) {
    if (!document_) {
        document_ = document.shared_from_this();
        thumbnailModel_->setDocument(document_, 0);
        outlineModel_->setDocument(document_, 0);
    }
    pagesMade_ = pagesSoFar;
    thumbnailModel_->showPages(pagesSoFar);
    outlineModel_->showPages(pagesSoFar);
    if (pageAwaited_ == pagesSoFar) GotoPage(pagesSoFar);
    else if (pageIndex_ < 0) showPage(0);
    setGeneratingStatus();
    answerDuringRun();
}

void Viewer::waitingForData() { answerDuringRun(); }

void Viewer::answerDuringRun() {
    // The window answers between pages and during the run's long statements:
    // it repaints, pages through what is made, and Esc or Sair asks the run
    // to stop.
    QCoreApplication::processEvents();
    if (cancelRequested_) throw Cancelled();
}

void Viewer::generationEnded(std::shared_ptr<const Document> document) {
    if (generating_) QGuiApplication::restoreOverrideCursor();
    generating_ = false;
    cancelRequested_ = false;
    const int awaited = std::exchange(pageAwaited_, 0);
    const bool lastAwaited = std::exchange(lastPageAwaited_, false);
    if (document) {
        // Also a run that stopped part-way: it shows the pages it handed over.
        showDocument(std::move(document), std::max(pageIndex_, 0));
    } else {
        setStatus(QStringLiteral("Relatório interrompido"));  // before its first page was made
    }
    if (awaited == 0 && !lastAwaited) return;
    LastPage();
    if (awaited != 0) emit pageAwaitedMissing();
}

void Viewer::receiveDocument(std::shared_ptr<const Document> document) { showDocument(std::move(document), 0); }

void Viewer::showDocument(std::shared_ptr<const Document> document, int pageIndex) {
    // The document a run made, now complete: the page it showed, its outline
    // and its search stay.
    const bool completing = document == document_;
    const bool matchShown = completing && !pageView_->mark().isNull();
    if (!completing) {
        pageIndex_ = -1;
        matches_.clear();
    }
    document_ = std::move(document);
    thumbnailModel_->setDocument(document_);
    if (completing) outlineModel_->showPages(OutlineModel::kAllPages);
    else outlineModel_->setDocument(document_);
    if (pageCount() > 0) {
        showPage(std::min(pageIndex, pageCount() - 1));
    } else {
        pageView_->setPage(document_, -1);
        setStatus(QStringLiteral("Relatório sem páginas"));
    }
    if (completing) searchAgainWholeReport(matchShown);
}

void Viewer::fitOutlineColumn() {
    // The entries in view, from the top of the viewport down.
    const int viewportHeight = outline_->viewport()->height();
    int widest = outline_->columnWidth(0);
    for (QModelIndex index = outline_->indexAt(QPoint(0, 0)); index.isValid(); index = outline_->indexBelow(index)) {
        if (outline_->visualRect(index).top() >= viewportHeight) break;
        int depth = 1;  // the root is decorated
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++depth;
        widest = std::max(widest, depth * outline_->indentation() + outline_->sizeHintForIndex(index).width());
    }
    if (widest > outline_->columnWidth(0)) outline_->setColumnWidth(0, widest);
}

void Viewer::selectCurrentInAids() {
    const QModelIndex index = thumbnailModel_->index(pageIndex_);
    thumbnails_->setCurrentIndex(index);
    thumbnails_->scrollTo(index);
    const QModelIndex pageEntry = outlineModel_->index(pageIndex_, 0);
    if (pageEntry.isValid()) outline_->setCurrentIndex(pageEntry);
}

bool Viewer::outlineCaptionCut(const QModelIndex& index) const {
    const QRect shown = outline_->visualRect(index);
    const int needed = outline_->sizeHintForIndex(index).width();
    return needed > shown.width() || shown.left() < 0 || shown.left() + needed > outline_->viewport()->width();
}

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
    // Before the entries in view are drawn, the column takes the widest of them.
    if (watched == outline_->viewport() && event->type() == QEvent::Paint) fitOutlineColumn();
    // Only a caption the panel cuts needs its tool tip; the view shows it.
    if (watched == outline_->viewport() && event->type() == QEvent::ToolTip) {
        const QModelIndex index = outline_->indexAt(static_cast<QHelpEvent*>(event)->pos());
        if (!index.isValid() || !outlineCaptionCut(index)) {
            QToolTip::hideText();
            return true;
        }
    }
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize && zoomSetting_ != zsPercentage)
        applyZoom();
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Wheel)
        return turnWheel(*static_cast<QWheelEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool Viewer::turnWheel(const QWheelEvent& wheel) {
    const int delta = wheel.angleDelta().y();
    if (delta == 0) return false;
    if (wheel.modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms in steps of 10 %, between 10 % and 400 %.
        const int shown = qRound(pixelsPerMm() * 2540.0 / logicalDpiX());
        setZoomPercentage(std::clamp((shown + 5) / 10 * 10 + (delta > 0 ? 10 : -10), kMinZoom, kMaxZoom));
        return true;
    }
    // The wheel goes on past the end of a page to the next one, as it reads.
    QScrollBar* bar = verticalScrollBar();
    if (delta < 0 && bar->value() == bar->maximum() && absolutePageNo() < pageCount()) {
        NextPage();
        bar->setValue(0);
        return true;
    }
    if (delta > 0 && bar->value() == 0 && absolutePageNo() > 1) {
        PriorPage();
        bar->setValue(bar->maximum());
        return true;
    }
    return false;
}

} // namespace vorda::report
