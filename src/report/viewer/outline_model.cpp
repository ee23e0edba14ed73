// The viewer's outline: a tree model over a document's outline entries.
#include "report/viewer/outline_model.h"

#include "report/layout/document.h"

#include <utility>

namespace vorda::report {

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

void OutlineModel::setDocument(std::shared_ptr<const Document> document) {
    beginResetModel();
    document_ = std::move(document);
    const std::size_t count = document_ ? document_->outline().size() : 0;
    parent_.assign(count, kTop);
    row_.assign(count, 0);
    firstChild_.assign(count + 2, 0);
    children_.assign(count, 0);

    // The last entry of each level so far; kTop where a level has none.
    std::vector<int> last;
    for (std::size_t i = 0; i < count; ++i) {
        const auto level = static_cast<std::size_t>(document_->outline()[i].level);
        last.resize(level, kTop);
        parent_[i] = level == 0 ? kTop : last[level - 1];
        last.push_back(int(i));
        row_[i] = firstChild_[std::size_t(parent_[i] + 1)]++;  // counts the children for now
    }
    // Counts to starts, then each entry into its parent's run.
    int start = 0;
    for (int& first : firstChild_) first = std::exchange(start, start + first);
    for (std::size_t i = 0; i < count; ++i)
        children_[std::size_t(firstChild_[std::size_t(parent_[i] + 1)] + row_[i])] = int(i);
    endResetModel();
}

int OutlineModel::childCount(int entry) const {
    if (!document_) return 0;
    const auto slot = std::size_t(entry + 1);
    return firstChild_[slot + 1] - firstChild_[slot];
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    const int entry = entryOf(parent);
    if (column != 0 || row < 0 || row >= childCount(entry)) return {};
    return createIndex(row, 0, quintptr(children_[std::size_t(firstChild_[std::size_t(entry + 1)] + row)]));
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const {
    const int entry = entryOf(child);
    if (entry == kTop) return {};
    const int up = parent_[std::size_t(entry)];
    return up == kTop ? QModelIndex() : createIndex(row_[std::size_t(up)], 0, quintptr(up));
}

int OutlineModel::rowCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : childCount(entryOf(parent));
}

int OutlineModel::columnCount(const QModelIndex&) const { return 1; }

bool OutlineModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant OutlineModel::data(const QModelIndex& index, int role) const {
    const int entry = entryOf(index);
    if (entry == kTop || !document_) return {};
    const OutlineNode& node = document_->outline()[std::size_t(entry)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return node.caption;
    case kPageRole: return node.page;
    default: return {};
    }
}

} // namespace vorda::report
