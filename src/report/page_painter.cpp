#include "report/page_painter.h"

#include "report/document.h"
#include "report/qt_font.h"

#include <QPainter>

namespace vorda::report {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

int textFlags(const TextItem& text) {
    int flags = Qt::AlignTop | Qt::TextDontClip;
    switch (text.alignment) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Center: flags |= Qt::AlignHCenter; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    }
    if (text.wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

struct ItemPainter {
    QPainter& painter;
    const Document& document;

    void operator()(const BoxItem& box) const {
        if (box.fill.isValid()) painter.fillRect(box.rect, box.fill);
        if (box.outline.isValid()) {
            painter.setPen(QPen(box.outline, box.outlineWeight * kMmPerPoint));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.rect);
        }
    }
    void operator()(const LineItem& line) const {
        painter.setPen(QPen(line.color, line.weight * kMmPerPoint, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line.from, line.to);
    }
    void operator()(const ImageItem& image) const { painter.drawImage(image.rect, image.picture); }
    void operator()(const TextItem& text) const {
        if (text.background.isValid()) painter.fillRect(text.rect, text.background);
        if (text.text.isEmpty()) return;
        const Font& font = document.font(text.font);
        painter.save();
        painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
        painter.setFont(toQFont(font));
        painter.setPen(font.color);
        const QRectF rect(text.rect.x() * kTextUnitsPerMm, text.rect.y() * kTextUnitsPerMm,
                          text.rect.width() * kTextUnitsPerMm, text.rect.height() * kTextUnitsPerMm);
        painter.drawText(rect, textFlags(text), text.text);
        painter.restore();
    }
};

} // namespace

void paintPage(QPainter& painter, const Document& document, const Page& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ItemPainter itemPainter{painter, document};
    for (const PageItem& item : page.items) std::visit(itemPainter, item);
    painter.restore();
}

} // namespace vorda::report
