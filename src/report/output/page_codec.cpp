// A page's items written to and read from a data stream, for the spool and the archive.
#include "report/output/page_codec.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace vorda::report {
namespace {

enum class ItemKind : quint8 { Text, Box, Line, Image };

bool within(double value, double bound) { return std::isfinite(value) && std::fabs(value) <= bound; }
bool within(const QPointF& point) { return within(point.x(), kMaxCoordinate) && within(point.y(), kMaxCoordinate); }
bool within(const QRectF& rect) {
    return within(rect.topLeft()) && within(rect.width(), kMaxCoordinate) && within(rect.height(), kMaxCoordinate);
}
bool weight(double points) { return std::isfinite(points) && points >= 0 && points <= kMaxLineWeight; }
bool side(double millimetres) {
    return std::isfinite(millimetres) && millimetres >= kMinPageSide && millimetres <= kMaxPageSide;
}

// An item's measures, the same for the reader and for pageWithinBounds.
bool withinBounds(const TextItem& text) { return within(text.rect); }
bool withinBounds(const BoxItem& box) { return within(box.rect) && weight(box.outlineWeight); }
bool withinBounds(const LineItem& line) { return within(line.from) && within(line.to) && weight(line.weight); }
bool withinBounds(const ImageItem& image) { return within(image.rect); }

// Each reader returns false when what it read cannot be such an item.
bool readText(QDataStream& in, int fontCount, Page& page) {
    TextItem text;
    qint32 font = 0;
    qint32 alignment = 0;
    in >> text.rect >> text.text >> font >> alignment >> text.wordWrap >> text.background >> text.clipToRect;
    if (font < 0 || font >= fontCount || alignment < qint32(Alignment::Left) || alignment > qint32(Alignment::Right)
        || !withinBounds(text))
        return false;
    text.font = font;
    text.alignment = Alignment(alignment);
    page.items.emplace_back(std::move(text));
    return true;
}

bool readBox(QDataStream& in, Page& page) {
    BoxItem box;
    in >> box.rect >> box.fill >> box.outline >> box.outlineWeight;
    if (!withinBounds(box)) return false;
    page.items.emplace_back(box);
    return true;
}

bool readLine(QDataStream& in, Page& page) {
    LineItem line;
    in >> line.from >> line.to >> line.weight >> line.color;
    if (!withinBounds(line)) return false;
    page.items.emplace_back(line);
    return true;
}

bool readImage(QDataStream& in, const PictureTable& pictures, Page& page) {
    ImageItem image;
    qint32 picture = 0;
    in >> image.rect >> picture;
    if (picture < 0 || picture >= pictures.size() || !withinBounds(image)) return false;
    image.picture = pictures.at(picture);
    page.items.emplace_back(std::move(image));
    return true;
}

bool readItem(QDataStream& in, const PictureTable& pictures, int fontCount, Page& page) {
    quint8 kind = 0;
    in >> kind;
    switch (ItemKind(kind)) {
    case ItemKind::Text: return readText(in, fontCount, page);
    case ItemKind::Box: return readBox(in, page);
    case ItemKind::Line: return readLine(in, page);
    case ItemKind::Image: return readImage(in, pictures, page);
    }
    return false;
}

} // namespace

int PictureTable::indexOf(const QImage& picture) {
    const auto found = index_.constFind(picture.cacheKey());
    if (found != index_.constEnd()) return *found;
    pictures_.push_back(picture);
    const int index = static_cast<int>(pictures_.size()) - 1;
    index_.insert(picture.cacheKey(), index);
    return index;
}

void writePage(QDataStream& out, const Page& page, PictureTable& pictures) {
    out << page.size << static_cast<quint32>(page.items.size());
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            out << quint8(ItemKind::Text) << text->rect << text->text << qint32(text->font)
                << qint32(text->alignment) << text->wordWrap << text->background << text->clipToRect;
        } else if (const auto* box = std::get_if<BoxItem>(&item)) {
            out << quint8(ItemKind::Box) << box->rect << box->fill << box->outline << box->outlineWeight;
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            out << quint8(ItemKind::Line) << line->from << line->to << line->weight << line->color;
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            out << quint8(ItemKind::Image) << image->rect << qint32(pictures.indexOf(image->picture));
        }
    }
    out << static_cast<quint32>(page.pendingTexts.size());
    for (const PendingText& pending : page.pendingTexts)
        out << quint64(pending.item) << qint32(pending.kind) << pending.format;
}

bool pageWithinBounds(const Page& page) {
    return side(page.size.width()) && side(page.size.height()) && page.items.size() <= kMaxPageItems
        && std::all_of(page.items.begin(), page.items.end(), [](const PageItem& item) {
               return std::visit([](const auto& each) { return withinBounds(each); }, item);
           });
}

std::optional<Page> readPage(QDataStream& in, const PictureTable& pictures, int fontCount) {
    Page page;
    quint32 count = 0;
    in >> page.size >> count;
    if (in.status() != QDataStream::Ok || !side(page.size.width()) || !side(page.size.height()) || count > kMaxPageItems)
        return std::nullopt;
    // The count is only a claim: memory follows the items actually read.
    page.items.reserve(std::min<quint32>(count, 4096));
    for (quint32 i = 0; i < count; ++i) {
        if (!readItem(in, pictures, fontCount, page) || in.status() != QDataStream::Ok) return std::nullopt;
    }
    in >> count;
    if (count > page.items.size()) return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint64 item = 0;
        qint32 kind = 0;
        PendingText pending;
        in >> item >> kind >> pending.format;
        if (item >= page.items.size() || !std::holds_alternative<TextItem>(page.items[item])
            || kind < qint32(SystemValue::Kind::PageNumber) || kind > qint32(SystemValue::Kind::PrintTime))
            return std::nullopt;
        pending.item = item;
        pending.kind = SystemValue::Kind(kind);
        page.pendingTexts.push_back(std::move(pending));
    }
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return page;
}

} // namespace vorda::report
