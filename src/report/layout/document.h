#pragma once

#include "report/layout/elements.h"
#include "report/layout/font.h"

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace vorda::report {

// Drawing primitives of a generated page, in millimetres from the page's
// top-left corner, in drawing order.
struct TextItem {
    QRectF rect;
    QString text;
    int font = 0;  // index into Document::fonts()
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    QColor background;  // invalid: transparent
    // Data printed in a table cell is cut at the cell's edges; captions and
    // system values print whole unless their element says otherwise.
    bool clipToRect = false;
};

struct BoxItem {
    QRectF rect;
    QColor fill;     // invalid: no fill
    QColor outline;  // invalid: no outline
    double outlineWeight = 0.75;  // points
};

struct LineItem {
    QPointF from;
    QPointF to;
    double weight = 0.75;  // points
    QColor color = Qt::black;
};

struct ImageItem {
    QRectF rect;  // where the picture lands, already stretched or centred
    QImage picture;
};

using PageItem = std::variant<TextItem, BoxItem, LineItem, ImageItem>;

// A text of a page that needs the page count, known only when the report
// is complete: items[item] holds it with the count shown as unknown until then.
struct PendingText {
    std::size_t item = 0;
    SystemValue::Kind kind = SystemValue::Kind::PageCount;
    QString format;
};

struct Page {
    QSizeF size;  // millimetres
    std::vector<PageItem> items;
    std::vector<PendingText> pendingTexts;

    // Frees what the page draws once it has gone elsewhere (a spool, or
    // nowhere); assigning {} would keep the capacity.
    void dropItems() {
        std::vector<PageItem>().swap(items);
        std::vector<PendingText>().swap(pendingTexts);
    }
};

// An entry of the outline: one per page and one per group that starts.
struct OutlineNode {
    QString caption;
    int page = 0;   // 0-based
    int level = 0;  // 0 pages, 1 outermost group, ...
};

// A generated report: what every output (viewer, printer, PDF) draws. Held
// by shared pointer: the viewer keeps the document that a run is filling.
class Document : public std::enable_shared_from_this<Document> {
public:
    const QString& name() const { return name_; }
    void setName(const QString& value) { name_ = value; }
    // The report's title, which a PDF carries as its title.
    const QString& title() const { return title_; }
    void setTitle(const QString& value) { title_ = value; }

    // The moment of printing that the page texts show.
    const QDateTime& printedAt() const { return printedAt_; }
    void setPrintedAt(const QDateTime& value) { printedAt_ = value; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_.at(index); }
    Page& page(int index) { return pages_.at(index); }
    Page& addPage(const QSizeF& size);
    void removePagesFrom(int index) { pages_.resize(index); }

    // Fills in the texts of `page` (page number `number`, 1-based) that wait
    // for the page count.
    void completePage(Page& page, int number, int count) const;
    // completePage for every page held, with the document's page count.
    void completePages();

    // What a run that stopped part-way leaves: its first `pagesKept` pages
    // (those handed over whole) with their outline entries, their page texts
    // counting the pages kept. Such a document is shown, never printed or
    // archived: its page count is not the report's.
    void keepPagesOfStoppedRun(int pagesKept);
    bool unfinished() const { return unfinished_; }

    // Fonts are shared by index so that a large report keeps one copy of each.
    int fontIndex(const Font& font);
    const Font& font(int index) const { return fonts_.at(index); }
    int fontCount() const { return static_cast<int>(fonts_.size()); }

    const std::vector<OutlineNode>& outline() const { return outline_; }
    void addOutlineNode(OutlineNode node) { outline_.push_back(std::move(node)); }
    void truncateOutline(std::size_t count) { outline_.resize(count); }

private:
    QString name_;
    QString title_;
    QDateTime printedAt_;
    std::vector<Page> pages_;
    std::vector<Font> fonts_;
    std::vector<OutlineNode> outline_;
    bool unfinished_ = false;
};

} // namespace vorda::report
