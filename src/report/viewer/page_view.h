#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace vorda::report {

class Document;

// One page drawn at a zoom, on a dead-space margin; optionally a marked area.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setPage(std::shared_ptr<const Document> document, int index);
    void setScale(double pixelsPerMm, int deadSpace);
    void setPageColor(const QColor& color);
    // The mark is a navy frame with a white edge, seen on any cell colour.
    static inline const QColor kMarkColour{0, 0, 160};
    void setMark(const QRectF& rectMm) { mark_ = rectMm; update(); }  // null: none
    const QRectF& mark() const { return mark_; }
    // Pixel position of a point of the page, in this widget.
    QPoint toPixels(const QPointF& mm) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();

    std::shared_ptr<const Document> document_;
    int index_ = -1;
    double pixelsPerMm_ = 1;
    int deadSpace_ = 0;
    QColor pageColor_ = Qt::white;
    QRectF mark_;
};

} // namespace vorda::report
