#include "report/output/page_painter.h"

#include "report/layout/document.h"
#include "report/layout/qt_font.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainter>

#include <vector>

namespace vorda::report {
namespace {

constexpr double kUnitsPerPoint = 25.4 / 72.0 * kTextUnitsPerMm;

QRectF toUnits(const QRectF& mm) {
    return QRectF(mm.x() * kTextUnitsPerMm, mm.y() * kTextUnitsPerMm, mm.width() * kTextUnitsPerMm,
                  mm.height() * kTextUnitsPerMm);
}

// Draws in hundredths of a millimetre, the unit fonts are sized in, so that
// nothing needs rescaling item by item; fonts and their metrics are made once.
class ItemPainter {
public:
    ItemPainter(QPainter& painter, const Document& document) : painter_(painter), document_(document) {}

    // One drawing operation per box; equal pens and brushes in a row cost no state change.
    void operator()(const BoxItem& box) {
        painter_.setPen(box.outline.isValid() ? QPen(box.outline, box.outlineWeight * kUnitsPerPoint) : QPen(Qt::NoPen));
        painter_.setBrush(box.fill.isValid() ? QBrush(box.fill) : QBrush(Qt::NoBrush));
        painter_.drawRect(toUnits(box.rect));
    }
    void operator()(const LineItem& line) {
        painter_.setPen(QPen(line.color, line.weight * kUnitsPerPoint, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(line.from * kTextUnitsPerMm, line.to * kTextUnitsPerMm);
    }
    void operator()(const ImageItem& image) { painter_.drawImage(toUnits(image.rect), image.picture); }
    void operator()(const TextItem& text) {
        const QRectF rect = toUnits(text.rect);
        if (text.background.isValid()) painter_.fillRect(rect, text.background);
        if (text.text.isEmpty()) return;
        const LoadedFont& font = use(text.font);
        if (text.wordWrap) {
            painter_.drawText(rect, Qt::AlignTop | Qt::TextWordWrap | horizontal(text.alignment), text.text);
            return;
        }
        // One line from the top of the box. Report texts are plain: their glyphs
        // come straight from the font's character map, which spares the text
        // shaper on every one of a large report's many small texts.
        const PlainLine line = plainLine(font, text.text);
        const double width = line.run.isEmpty() ? font.metrics.horizontalAdvance(text.text) : line.width;
        double x = rect.left();
        if (text.alignment != Alignment::Left) {
            const double slack = rect.width() - width;
            x += text.alignment == Alignment::Right ? slack : slack / 2;
        }
        const QPointF baseline(x, rect.top() + font.metrics.ascent());
        // Data longer than its cell is cut at the cell's edges: it never runs
        // over the rules beside it.
        const bool overflows = text.clipToRect && width > rect.width() + 0.5;
        if (overflows) {
            painter_.save();
            painter_.setClipRect(rect, Qt::IntersectClip);
        }
        if (line.run.isEmpty()) painter_.drawText(baseline, text.text);  // glyphs the font lacks: let Qt find them
        else painter_.drawGlyphRun(baseline, line.run);
        if (overflows) painter_.restore();
    }

private:
    struct LoadedFont {
        QFont font;
        QFontMetricsF metrics;
        QColor color;
        QRawFont raw;
    };

    struct PlainLine {
        QGlyphRun run;  // empty when the font lacks a glyph
        double width = 0;
    };

    // Glyphs laid side by side by their advances.
    static PlainLine plainLine(const LoadedFont& font, const QString& text) {
        const QList<quint32> glyphs = font.raw.glyphIndexesForString(text);
        if (glyphs.isEmpty() || glyphs.contains(0u)) return {};
        const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        double x = 0;
        for (const QPointF& advance : advances) {
            positions.append(QPointF(x, 0));
            x += advance.x();
        }
        PlainLine line;
        line.run.setRawFont(font.raw);
        line.run.setGlyphIndexes(glyphs);
        line.run.setPositions(positions);
        line.run.setUnderline(font.font.underline());
        line.width = x;
        return line;
    }

    static Qt::Alignment horizontal(Alignment alignment) {
        switch (alignment) {
        case Alignment::Left: return Qt::AlignLeft;
        case Alignment::Center: return Qt::AlignHCenter;
        case Alignment::Right: return Qt::AlignRight;
        }
        return Qt::AlignLeft;
    }

    const LoadedFont& use(int index) {
        if (index >= static_cast<int>(fonts_.size())) fonts_.resize(index + 1);
        if (!fonts_[index]) {
            const Font& font = document_.font(index);
            const QFont qfont = toQFont(font);
            fonts_[index] = std::make_unique<LoadedFont>(
                LoadedFont{qfont, QFontMetricsF(qfont), font.color, QRawFont::fromFont(qfont)});
        }
        if (index != current_) {
            current_ = index;
            painter_.setFont(fonts_[index]->font);
        }
        painter_.setPen(fonts_[index]->color);
        return *fonts_[index];
    }

    QPainter& painter_;
    const Document& document_;
    std::vector<std::unique_ptr<LoadedFont>> fonts_;
    int current_ = -1;
};

} // namespace

void paintPage(QPainter& painter, const Document& document, const Page& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
    ItemPainter itemPainter(painter, document);
    for (const PageItem& item : page.items) std::visit(itemPainter, item);
    painter.restore();
}

} // namespace vorda::report
