#include "report/viewer/thumbnail_model.h"

#include "report/layout/document.h"
#include "report/output/page_painter.h"

#include <QPainter>

namespace vorda::report {

ThumbnailModel::ThumbnailModel(QObject* parent) : QAbstractListModel(parent) {}

void ThumbnailModel::setDocument(std::shared_ptr<const Document> document, int pages) {
    beginResetModel();
    document_ = std::move(document);
    pages_ = !document_ ? 0 : pages < 0 ? document_->pageCount() : pages;
    cache_.clear();
    endResetModel();
}

void ThumbnailModel::showPages(int pages) {
    Q_ASSERT(document_ && pages <= document_->pageCount());
    if (pages <= pages_) return;
    beginInsertRows({}, pages_, pages - 1);
    pages_ = pages;
    endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : pages_; }

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!document_ || !index.isValid() || index.row() >= pages_) return {};
    const int page = index.row();
    if (role == Qt::DisplayRole) return QString::number(page + 1);
    if (role == Qt::SizeHintRole) {
        const QSizeF size = document_->page(page).size;
        return QSize(kWidth + 8, static_cast<int>(kWidth * size.height() / size.width()) + 24);
    }
    if (role != Qt::DecorationRole) return {};
    if (QPixmap* cached = cache_.object(page)) return *cached;
    auto* pixmap = new QPixmap(render(page));
    const QPixmap result = *pixmap;
    cache_.insert(page, pixmap);  // the cache owns it
    return result;
}

QPixmap ThumbnailModel::render(int page) const {
    const Page& p = document_->page(page);
    const double scale = kWidth / p.size.width();
    QPixmap pixmap(kWidth, static_cast<int>(p.size.height() * scale));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.scale(scale, scale);
    paintPage(painter, *document_, p);
    return pixmap;
}

} // namespace vorda::report
