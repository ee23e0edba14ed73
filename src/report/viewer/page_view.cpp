#include "report/viewer/page_view.h"

#include "report/layout/document.h"
#include "report/output/page_painter.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace vorda::report {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageView"));
    setAutoFillBackground(false);
}

void PageView::setPage(std::shared_ptr<const Document> document, int index) {
    document_ = std::move(document);
    index_ = index;
    mark_ = QRectF();
    updateSize();
    update();
}

void PageView::setScale(double pixelsPerMm, int deadSpace) {
    pixelsPerMm_ = pixelsPerMm;
    deadSpace_ = deadSpace;
    updateSize();
    update();
}

void PageView::setPageColor(const QColor& color) {
    pageColor_ = color;
    update();
}

QPoint PageView::toPixels(const QPointF& mm) const {
    return QPoint(deadSpace_ + static_cast<int>(mm.x() * pixelsPerMm_), deadSpace_ + static_cast<int>(mm.y() * pixelsPerMm_));
}

void PageView::updateSize() {
    if (!document_ || index_ < 0) {
        resize(2 * deadSpace_, 2 * deadSpace_);
        return;
    }
    const QSizeF size = document_->page(index_).size;
    resize(static_cast<int>(std::ceil(size.width() * pixelsPerMm_)) + 2 * deadSpace_,
           static_cast<int>(std::ceil(size.height() * pixelsPerMm_)) + 2 * deadSpace_);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!document_ || index_ < 0) return;
    const Page& page = document_->page(index_);
    const QRectF paper(deadSpace_, deadSpace_, page.size.width() * pixelsPerMm_, page.size.height() * pixelsPerMm_);
    painter.fillRect(paper.translated(3, 3), Qt::black);  // drop shadow
    painter.fillRect(paper, pageColor_);
    painter.translate(deadSpace_, deadSpace_);
    painter.scale(pixelsPerMm_, pixelsPerMm_);
    paintPage(painter, *document_, page);
    if (mark_.isNull()) return;
    // A frame, not a tint: a tint changes with the cell's own colour (orange on red).
    painter.resetTransform();
    const QRectF marked(deadSpace_ + mark_.left() * pixelsPerMm_, deadSpace_ + mark_.top() * pixelsPerMm_,
                        mark_.width() * pixelsPerMm_, mark_.height() * pixelsPerMm_);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRect(marked.adjusted(-3, -3, 3, 3));
    painter.setPen(QPen(kMarkColour, 2));
    painter.drawRect(marked.adjusted(-3, -3, 3, 3));
}

} // namespace vorda::report
