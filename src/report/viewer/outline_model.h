#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace vorda::report {

class Document;

// The outline of a document as a tree, over the document's own entries: a
// view asks for the entries it shows and nothing is made per entry, so an
// outline of a million entries costs a few integers each.
//
// An entry hangs under the last entry before it one level up; one whose
// level has no such entry (a level skipped) stands at the top.
class OutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kPageRole = Qt::UserRole + 1;  // the entry's 0-based page

    explicit OutlineModel(QObject* parent = nullptr);

    void setDocument(std::shared_ptr<const Document> document);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static constexpr int kTop = -1;

    // Entry number of an index; kTop for the invisible root.
    static int entryOf(const QModelIndex& index) { return index.isValid() ? int(index.internalId()) : kTop; }
    // Children of `entry` (kTop: the top entries) are children_[firstChild_[entry + 1] ...].
    int childCount(int entry) const;

    std::shared_ptr<const Document> document_;
    std::vector<int> parent_;      // per entry: its parent entry, or kTop
    std::vector<int> row_;         // per entry: its row under its parent
    std::vector<int> firstChild_;  // per entry + 1 (0 is the root), and one past the last
    std::vector<int> children_;    // entries grouped by parent, in outline order
};

} // namespace vorda::report
