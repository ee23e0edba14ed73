// Pages of a run kept on a temporary file until the page count is known.
#include "report/page_spool.h"

#include "report/report_error.h"

#include <QDataStream>

namespace vorda::report {
namespace {

enum class ItemKind : quint8 { Text, Box, Line, Image };

[[noreturn]] void spoolFailure(const QString& reason) {
    throw ReportError(QStringLiteral("Não foi possível guardar as páginas do relatório: %1").arg(reason));
}

} // namespace

PageSpool::PageSpool(std::function<void(int)> progress) : progress_(std::move(progress)) {
    if (!file_.open()) spoolFailure(file_.errorString());
}

void PageSpool::pageReady(Document& document, int index) {
    Q_ASSERT(index == pageCount());
    Page& page = document.page(index);
    write(page);
    // Assigning {} would keep the capacity: swap with empty vectors to free it.
    std::vector<PageItem>().swap(page.items);
    std::vector<PendingText>().swap(page.pendingTexts);
    if (progress_) progress_(pageCount());
}

void PageSpool::write(const Page& page) {
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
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
            const qint64 key = image->picture.cacheKey();
            if (!pictureIndex_.contains(key)) {
                pictureIndex_.insert(key, static_cast<int>(pictures_.size()));
                pictures_.push_back(image->picture);
            }
            out << quint8(ItemKind::Image) << image->rect << qint32(pictureIndex_.value(key));
        }
    }
    out << static_cast<quint32>(page.pendingTexts.size());
    for (const PendingText& pending : page.pendingTexts)
        out << quint64(pending.item) << qint32(pending.kind) << pending.format;
    // Pages repeat most of their texts and boxes: quick compression keeps the spool small.
    const QByteArray packed = qCompress(block, 1);
    offsets_.push_back(file_.pos());
    QDataStream file(&file_);
    file << packed;
    if (file.status() != QDataStream::Ok || !file_.flush()) spoolFailure(file_.errorString());
}

Page PageSpool::read(int index) {
    if (!file_.seek(offsets_[static_cast<std::size_t>(index)])) spoolFailure(file_.errorString());
    QByteArray packed;
    QDataStream file(&file_);
    file >> packed;
    const QByteArray block = qUncompress(packed);
    if (file.status() != QDataStream::Ok || block.isEmpty())
        spoolFailure(QStringLiteral("página %1 ilegível").arg(index + 1));
    QDataStream in(block);
    Page page;
    quint32 count = 0;
    in >> page.size >> count;
    page.items.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint8 kind = 0;
        in >> kind;
        switch (ItemKind(kind)) {
        case ItemKind::Text: {
            TextItem text;
            qint32 font = 0;
            qint32 alignment = 0;
            in >> text.rect >> text.text >> font >> alignment >> text.wordWrap >> text.background >> text.clipToRect;
            text.font = font;
            text.alignment = Alignment(alignment);
            page.items.emplace_back(std::move(text));
            break;
        }
        case ItemKind::Box: {
            BoxItem box;
            in >> box.rect >> box.fill >> box.outline >> box.outlineWeight;
            page.items.emplace_back(box);
            break;
        }
        case ItemKind::Line: {
            LineItem line;
            in >> line.from >> line.to >> line.weight >> line.color;
            page.items.emplace_back(line);
            break;
        }
        case ItemKind::Image: {
            ImageItem image;
            qint32 picture = 0;
            in >> image.rect >> picture;
            image.picture = pictures_.at(static_cast<std::size_t>(picture));
            page.items.emplace_back(std::move(image));
            break;
        }
        default: spoolFailure(QStringLiteral("página %1 ilegível").arg(index + 1));
        }
    }
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        quint64 item = 0;
        qint32 kind = 0;
        PendingText pending;
        in >> item >> kind >> pending.format;
        pending.item = item;
        pending.kind = SystemValue::Kind(kind);
        page.pendingTexts.push_back(std::move(pending));
    }
    if (in.status() != QDataStream::Ok) spoolFailure(QStringLiteral("página %1 ilegível").arg(index + 1));
    return page;
}

PageSource PageSpool::pages(const Document& document) {
    return [this, &document](int first, int last, const std::function<void(const Page&)>& paint) {
        replay(document, first, last, paint);
    };
}

void PageSpool::replay(const Document& document, int first, int last,
                       const std::function<void(const Page&)>& paint) {
    for (int number = first; number <= last; ++number) {
        Page page = read(number - 1);
        document.completePage(page, number, document.pageCount());
        paint(page);
    }
}

} // namespace vorda::report
