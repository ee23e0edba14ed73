#include "report/layout/element_items.h"

#include "report/layout/display_format.h"
#include "report/layout/pipeline.h"
#include "report/layout/qt_font.h"

#include <QFontMetricsF>

#include <algorithm>

namespace vorda::report {

QString systemValueText(SystemValue::Kind kind, const QString& format, int pageNumber, int pageCount,
                        const QDateTime& printedAt) {
    auto orDefault = [&](const char* fallback) { return format.isEmpty() ? QString::fromLatin1(fallback) : format; };
    // While pages are still being produced the count is not known yet.
    const QString count = pageCount > 0 ? QString::number(pageCount) : QStringLiteral("...");
    switch (kind) {
    case SystemValue::Kind::PageNumber: return QString::number(pageNumber);
    case SystemValue::Kind::PageCount: return count;
    case SystemValue::Kind::PageNumberOfCount: return QStringLiteral("Página %1 de %2").arg(pageNumber).arg(count);
    case SystemValue::Kind::PrintDateTime: return formatDateTime(printedAt, orDefault("dd/mm/yyyy hh:nn:ss"));
    case SystemValue::Kind::PrintDate: return formatDateTime(printedAt, orDefault("dd/mm/yyyy"));
    case SystemValue::Kind::PrintTime: return formatDateTime(printedAt, orDefault("hh:nn:ss"));
    }
    return {};
}

bool needsPageCount(const TextElement& element) {
    const auto* value = qobject_cast<const SystemValue*>(&element);
    return value && (value->kind() == SystemValue::Kind::PageCount ||
                     value->kind() == SystemValue::Kind::PageNumberOfCount);
}

QString elementText(const TextElement& element, int pageNumber, int pageCount, const QDateTime& printedAt,
                    double calculated) {
    if (const auto* text = qobject_cast<const Text*>(&element)) return text->caption();
    if (const auto* field = qobject_cast<const DataField*>(&element)) {
        if (!field->pipeline()) return {};
        return formatValue(field->pipeline()->fieldValue(field->dataField()), field->displayFormat(),
                           field->blankWhenZero());
    }
    if (const auto* calc = qobject_cast<const Calculation*>(&element))
        return formatValue(calculated, calc->displayFormat(), calc->blankWhenZero());
    if (const auto* value = qobject_cast<const SystemValue*>(&element))
        return systemValueText(value->kind(), value->displayFormat(), pageNumber, pageCount, printedAt);
    return {};
}

double wrappedTextHeight(const TextElement& element, const QString& text) {
    if (!element.wordWrap() || text.isEmpty()) return element.height();
    const QFontMetricsF metrics(toQFont(element.font()));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, element.width() * kTextUnitsPerMm, 1e9),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(element.height(), bounds.height() / kTextUnitsPerMm);
}

TextItem textItem(const TextElement& element, const QRectF& rect, const QString& text, int fontIndex) {
    return TextItem{rect, text, fontIndex, element.alignment(), element.wordWrap(), element.backgroundColor(),
                    element.cutAtBox() || qobject_cast<const DataField*>(&element) != nullptr};
}

BoxItem boxItem(const Box& box, const QRectF& rect) {
    return BoxItem{rect, box.filled() ? box.fillColor() : QColor(), box.outlined() ? box.outlineColor() : QColor(),
                   box.outlineWeight()};
}

LineItem lineItem(const Line& line, const QRectF& rect) {
    // The rule's centre sits half its weight inside the box edge.
    const double half = line.weight() * 25.4 / 72.0 / 2.0;
    switch (line.position()) {
    case Line::Position::Top:
        return {QPointF(rect.left(), rect.top() + half), QPointF(rect.right(), rect.top() + half), line.weight(), line.color()};
    case Line::Position::Bottom:
        return {QPointF(rect.left(), rect.bottom() - half), QPointF(rect.right(), rect.bottom() - half), line.weight(), line.color()};
    case Line::Position::Left:
        return {QPointF(rect.left() + half, rect.top()), QPointF(rect.left() + half, rect.bottom()), line.weight(), line.color()};
    case Line::Position::Right:
        return {QPointF(rect.right() - half, rect.top()), QPointF(rect.right() - half, rect.bottom()), line.weight(), line.color()};
    }
    return {};
}

std::optional<ImageItem> imageItem(const Image& image, const QRectF& rect) {
    const QImage& picture = image.picture();
    if (picture.isNull()) return std::nullopt;
    QSizeF size;
    if (image.stretch()) {
        size = image.keepAspect() ? QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio) : rect.size();
    } else {
        // Natural size from the picture's resolution (96 dpi when it has none).
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
        size = QSizeF(picture.width() / dpmX * 1000.0, picture.height() / dpmY * 1000.0);
    }
    QPointF topLeft = rect.topLeft();
    if (image.center()) topLeft = rect.center() - QPointF(size.width() / 2, size.height() / 2);
    return ImageItem{QRectF(topLeft, size), picture};
}

} // namespace vorda::report
