#include "report/viewer/viewer.h"

#include "report/layout/document.h"
#include "report/viewer/page_view.h"
#include "report/output/printer_output.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/viewer/thumbnail_model.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace vorda::report {
namespace {
constexpr int kPageRole = Qt::UserRole + 1;
}

Viewer::Viewer(QWidget* parent)
    : QWidget(parent),
      scrollArea_(new QScrollArea),
      pageView_(new PageView),
      outline_(new QTreeWidget),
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
    outline_->setHeaderHidden(true);
    outline_->setFocusPolicy(Qt::NoFocus);
    // A long group caption ("Câmara 12 - Câmara 12 - Túnel") is scrolled to,
    // never cut: the column is as wide as its widest entry.
    outline_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    outline_->header()->setStretchLastSection(false);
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

    connect(outline_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { GotoPage(item->data(0, kPageRole).toInt() + 1); });
    connect(thumbnails_, &QListView::clicked, this, [this](const QModelIndex& index) { GotoPage(index.row() + 1); });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        if (!matches_.empty() && matchIndex_ >= 0) findNext();
        else findText(searchBox_->text());
    });
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { matches_.clear(); });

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
void Viewer::LastPage() { GotoPage(pageCount()); }

void Viewer::GotoPage(int pageNo) {
    if (pageNo < 1 || pageNo > pageCount() || pageNo == absolutePageNo()) return;
    showPage(pageNo - 1);
}

void Viewer::showPage(int index) {
    const bool changed = index != pageIndex_;
    pageIndex_ = index;
    pageView_->setPage(document_, index);
    pageView_->setScale(pixelsPerMm(), deadSpace_);
    selectCurrentInAids();
    setStatus(QStringLiteral("Página %1 de %2").arg(index + 1).arg(pageCount()));
    if (changed) emit OnPageChange();
}

void Viewer::Print() {
    if (document_ && !generating_) printWithDialog(*document_, this, report_);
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
    if (status_ == text) return;
    status_ = text;
    emit OnStatusChange();
}

bool Viewer::findText(const QString& needle) {
    matches_ = document_ ? report::findText(*document_, needle) : std::vector<TextMatch>{};
    matchIndex_ = -1;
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
    pageView_->setMark(match.rect);
    setStatus(QStringLiteral("Ocorrência %1 de %2").arg(matchIndex_ + 1).arg(matches_.size()));
    const QPoint at = pageView_->toPixels(match.rect.topLeft());
    scrollArea_->ensureVisible(at.x(), at.y(), 50, 50);
    return true;
}

void Viewer::generationStarted() {
    // The hourglass stays while pages are made; generationEnded restores it
    // on every way out of the run.
    if (!generating_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    generating_ = true;
    cancelRequested_ = false;
    pagesMade_ = 0;
    matches_.clear();
    document_.reset();
    pageIndex_ = -1;
    thumbnailModel_->setDocument(nullptr);
    outline_->clear();
    pageView_->setPage(nullptr, -1);
    setStatus(QStringLiteral("Gerando página 1..."));
}

void Viewer::pageGenerated(Document& document, int pagesSoFar) {
    if (!document_) {
        document_ = document.shared_from_this();
        thumbnailModel_->setDocument(document_, 0);
    }
    pagesMade_ = pagesSoFar;
    thumbnailModel_->showPages(pagesSoFar);
    if (pageIndex_ < 0) showPage(0);
    setStatus(QStringLiteral("Gerando página %1...").arg(pagesSoFar + 1));
    // The window answers between pages: it repaints, pages through what is
    // made, and Esc or Sair asks the run to stop.
    QCoreApplication::processEvents();
    if (cancelRequested_) throw Cancelled();
}

void Viewer::generationEnded(std::shared_ptr<const Document> document) {
    if (generating_) QGuiApplication::restoreOverrideCursor();
    generating_ = false;
    cancelRequested_ = false;
    if (!document) {
        // A failed or cancelled run: what was made stays viewable as it is.
        setStatus(QStringLiteral("Relatório interrompido"));
        return;
    }
    showDocument(std::move(document), std::max(pageIndex_, 0));
}

void Viewer::receiveDocument(std::shared_ptr<const Document> document) { showDocument(std::move(document), 0); }

void Viewer::showDocument(std::shared_ptr<const Document> document, int pageIndex) {
    if (document != document_) pageIndex_ = -1;  // the page a run showed stays, now complete
    document_ = std::move(document);
    matches_.clear();
    thumbnailModel_->setDocument(document_);
    fillOutline();
    if (pageCount() > 0) {
        showPage(std::min(pageIndex, pageCount() - 1));
    } else {
        pageView_->setPage(document_, -1);
        setStatus(QStringLiteral("Relatório sem páginas"));
    }
}

void Viewer::fillOutline() {
    outline_->clear();
    if (!document_) return;
    std::vector<QTreeWidgetItem*> parents;  // last item of each level
    for (const OutlineNode& node : document_->outline()) {
        auto* item = new QTreeWidgetItem(QStringList{node.caption});  // owned by the tree
        item->setData(0, kPageRole, node.page);
        item->setToolTip(0, node.caption);
        const auto level = static_cast<std::size_t>(node.level);
        parents.resize(level);
        if (level == 0 || !parents[level - 1]) outline_->addTopLevelItem(item);
        else parents[level - 1]->addChild(item);
        parents.push_back(item);
    }
}

void Viewer::selectCurrentInAids() {
    const QModelIndex index = thumbnailModel_->index(pageIndex_);
    thumbnails_->setCurrentIndex(index);
    thumbnails_->scrollTo(index);
    QTreeWidgetItem* pageItem = outline_->topLevelItem(pageIndex_);
    if (pageItem) outline_->setCurrentItem(pageItem);
}

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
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
