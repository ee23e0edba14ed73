#pragma once

#include <QAbstractItemModel>

#include <limits>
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
//
// Entries come in page order and those of a page handed over never change,
// so the outline of a document still being made grows by its new pages'
// entries: views keep what they had expanded and selected.
class OutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kPageRole = Qt::UserRole + 1;  // the entry's 0-based page
    static constexpr int kAllPages = std::numeric_limits<int>::max();

    explicit OutlineModel(QObject* parent = nullptr);

    // Shows the entries of the document's first `pages` pages.
    void setDocument(std::shared_ptr<const Document> document, int pages = kAllPages);
    // More pages of the document are ready: their entries are added.
    void showPages(int pages);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static constexpr int kTop = -1;
    static constexpr int kNone = -1;

    // Entry number of an index; kTop for the invisible root.
    static int entryOf(const QModelIndex& index) { return index.isValid() ? int(index.internalId()) : kTop; }
    int childCount(int entry) const;
    // Number of entries that belong to the first `pages` pages.
    std::size_t entriesOf(int pages) const;
    // Places the next entry under its parent; `announce` tells the views.
    void addEntry(bool announce);

    std::shared_ptr<const Document> document_;
    std::vector<int> parent_;          // per entry: its parent entry, or kTop
    std::vector<int> row_;             // per entry: its row under its parent
    std::vector<int> childList_{kNone};  // per entry + 1 (0 is the root): its list in children_, or kNone
    std::vector<std::vector<int>> children_;  // the children of each entry that has any, in outline order
    std::vector<int> lastOfLevel_;     // the last entry placed at each level; kTop where a level has none
};

} // namespace vorda::report
