#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>

#include <memory>

namespace vorda::report {

class Document;

// Small pictures of the pages, drawn only when the list shows them.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;

    explicit ThumbnailModel(QObject* parent = nullptr);

    // Shows the first `pages` pages of the document (all when -1).
    void setDocument(std::shared_ptr<const Document> document, int pages = -1);
    // More pages of a document still being made are ready.
    void showPages(int pages);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPixmap render(int page) const;

    std::shared_ptr<const Document> document_;
    int pages_ = 0;
    mutable QCache<int, QPixmap> cache_{200};
};

} // namespace vorda::report
