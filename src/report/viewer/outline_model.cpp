// The viewer's outline: a tree model over a document's outline entries.
#include "report/viewer/outline_model.h"

#include "report/layout/document.h"

#include <utility>

namespace vorda::report {

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

void OutlineModel::setDocument(std::shared_ptr<const Document> document, int pages) {
    beginResetModel();
    document_ = std::move(document);
    parent_.clear();
    row_.clear();
    childList_.assign(1, kNone);
    children_.clear();
    lastOfLevel_.clear();
    const std::size_t count = entriesOf(pages);
    parent_.reserve(count);
    row_.reserve(count);
    childList_.reserve(count + 1);
    while (parent_.size() < count) addEntry(false);
    endResetModel();
}

void OutlineModel::showPages(int pages) {
    const std::size_t count = entriesOf(pages);
    while (parent_.size() < count) addEntry(true);
}

std::size_t OutlineModel::entriesOf(int pages) const {
    if (!document_) return 0;
    const std::vector<OutlineNode>& outline = document_->outline();
    std::size_t count = parent_.size();
    while (count < outline.size() && outline[count].page < pages) ++count;
    return count;
}

void OutlineModel::addEntry(bool announce) {
    const int entry = int(parent_.size());
    const auto level = static_cast<std::size_t>(document_->outline()[std::size_t(entry)].level);
    lastOfLevel_.resize(level, kTop);
    const int up = level == 0 ? kTop : lastOfLevel_[level - 1];
    const int row = childCount(up);
    if (announce) beginInsertRows(up == kTop ? QModelIndex() : createIndex(row_[std::size_t(up)], 0, quintptr(up)), row, row);
    int& list = childList_[std::size_t(up + 1)];
    if (list == kNone) {
        list = int(children_.size());
        children_.emplace_back();
    }
    children_[std::size_t(list)].push_back(entry);
    parent_.push_back(up);
    row_.push_back(row);
    childList_.push_back(kNone);
    lastOfLevel_.push_back(entry);
    if (announce) endInsertRows();
}

int OutlineModel::childCount(int entry) const {
    const int list = childList_[std::size_t(entry + 1)];
    return list == kNone ? 0 : int(children_[std::size_t(list)].size());
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    const int entry = entryOf(parent);
    if (column != 0 || row < 0 || row >= childCount(entry)) return {};
    const int child = children_[std::size_t(childList_[std::size_t(entry + 1)])][std::size_t(row)];
    return createIndex(row, 0, quintptr(child));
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
