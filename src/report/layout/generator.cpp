#include "report/layout/generator.h"

#include "report/layout/display_format.h"
#include "report/layout/element_items.h"
#include "report/layout/number_fit.h"
#include "report/report.h"
#include "report/report_error.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

namespace vorda::report {
namespace {

constexpr double kEpsilon = 1e-6;

// A calculation's running value in one traversal.
struct Running {
    const Calculation* calculation = nullptr;
    double value = 0;
};

// A report body being laid out: the report itself or the child of a
// subreport, with its columns and where it stands on the current page. All
// state of a run lives here and in the generator; the template is only read
// (its own handlers aside), so laying it out again gives the same pages.
struct Frame {
    ReportBody* body = nullptr;
    Frame* parent = nullptr;
    double offsetInParent = 0;  // body's left from the parent's current column left
    std::vector<double> columnLefts;
    bool across = false;
    int column = 0;
    double top = 0;         // where the columns start on this page
    double contentTop = 0;  // below the column header and reprinted group headers
    double y = 0;           // next free position (across: top of the current line)
    double lineHeight = 0;  // across: tallest band of the current line
    double pageMaxY = 0;    // lowest point reached on this page
    double fixedBottom = -1;  // inside a band that keeps its height: nothing goes below
    bool freshPage = false;   // top is as high as it gets on a page
    // Where y would stand on a new page, while everything above it in this
    // column would be printed there again (column and reprinted group
    // headers); -1 once something else is above.
    double newPageY = -1;
    int breaks = 0;           // column and page breaks so far
    int row = -1;             // pipeline row being printed
    std::vector<Group*> openGroups;
    std::vector<Running> calculations;
};

// Unwinds to the keep-together attempt that is moved to the next column.
struct MoveToNextColumn {
    int trialId;
};

struct PreparedBand {
    std::vector<QString> texts;    // per element; empty for non-text elements
    std::vector<double> heights;   // per element, grown
    double height = 0;             // the band's height before subreports grow it
};

void collectCalculations(Band& band, std::vector<Running>& out) {
    for (Element* element : band.elements())
        if (auto* calc = qobject_cast<Calculation*>(element)) out.push_back({calc, 0});
}

std::vector<Running> calculationsOf(ReportBody& body, Report* report) {
    std::vector<Running> out;
    for (Band* band : {&body.title(), &body.columnHeader(), &body.detail(), &body.columnFooter(), &body.summary()})
        collectCalculations(*band, out);
    for (Group* group : body.groups()) {
        collectCalculations(group->header(), out);
        collectCalculations(group->footer(), out);
    }
    if (report) {
        collectCalculations(report->header(), out);
        collectCalculations(report->footer(), out);
    }
    return out;
}

class Generator {
public:
    Generator(Report& report, PageConsumer& consumer) : report_(report), consumer_(consumer) {}

    std::shared_ptr<Document> run();

private:
    class Trial;

    // Pages
    void startPage();
    void finishPage();
    void handOverPages();
    std::size_t addItem(int page, PageItem item);

    // Positions
    double bodyLeft(const Frame& f) const;
    double columnLeft(const Frame& f, int column) const {
        Q_ASSERT(column >= 0 && column < static_cast<int>(f.columnLefts.size()));
        return bodyLeft(f) + f.columnLefts[static_cast<std::size_t>(column)];
    }
    double bottomOf(const Frame& f) const;
    double contentBottom(const Frame& f) const;
    void advanceTo(Frame& f, double y);
    void endLine(Frame& f);

    // Traversal
    void traverse(Frame& f);
    void printRows(Frame& f, std::size_t level, int start, int end);
    void printGroup(Frame& f, std::size_t level, int start, int end, bool firstInRange);
    void printGroupContent(Frame& f, std::size_t level, int start, int end, bool firstInRange);
    void printDetail(Frame& f, int row);
    void updateCalculations(Frame& f);
    void resetCalculations(Frame& f, const Group* group);
    void positionPipeline(Frame& f);

    // Columns and breaks
    void printColumnHeaders(Frame& f);
    void printColumnFooter(Frame& f, double y);
    bool breakColumn(Frame& f, bool wholePage);
    void startColumnAfterBreak(Frame& f, bool newPage);

    // Bands
    void printBand(Frame& f, Band& band);
    static bool reprintsOnNewPage(const Frame& f, const Band& band);
    PreparedBand prepare(const Frame& f, Band& band);
    bool makeRoom(Frame& f, double height, const Band& band);
    double placeBand(Frame& f, Band& band, double x, double y, const PreparedBand& prepared);
    double layoutSubReport(Frame& parent, SubReport& sub, double x, double y, double bandTop, double fixedBottom);
    double runChild(Frame& parent, SubReport& sub, double x, double y, double fixedBottom, bool asOnNewPage);

    Report& report_;
    PageConsumer& consumer_;
    std::shared_ptr<Document> doc_;
    QDateTime printedAt_;
    Frame* root_ = nullptr;
    int pageIndex_ = -1;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    int framingDepth_ = 0;  // > 0 while page header, footer or reprinted headers print
    double reprintBottom_ = -1;  // while group headers reprint: where their subreports stop
    std::vector<int> movableTrials_;
    int nextTrialId_ = 1;
    int finishedPages_ = 0;   // pages whose footer is printed
    int handedOver_ = 0;      // pages given to the consumer
    // First pages of the bands being placed whose full-height boxes are not
    // final yet: such a page stays until its band ends.
    std::vector<int> openBandPages_;
    NumberFit numberFit_;
};

// A keep-together attempt: remembers everything the attempt may change so that
// it can be undone and printed again elsewhere. Only attempts that can gain
// by moving are registered; a break inside one unwinds to it.
class Generator::Trial {
public:
    Trial(Generator& g, Frame& f)
        : g_(g), frame_(f), saved_(f), id_(g.nextTrialId_++), page_(g.pageIndex_),
          items_(g.doc_->page(g.pageIndex_).items.size()), outline_(g.doc_->outline().size()),
          pending_(g.doc_->page(g.pageIndex_).pendingTexts.size()) {
        g_.movableTrials_.push_back(id_);
    }
    ~Trial() { g_.movableTrials_.pop_back(); }
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

    int id() const { return id_; }
    void rollback() {
        frame_ = saved_;  // running values included
        // An attempt never spans a page break: only the page it began on changed.
        Q_ASSERT(g_.pageIndex_ == page_);
        Page& page = g_.doc_->page(page_);
        page.items.erase(page.items.begin() + static_cast<std::ptrdiff_t>(items_), page.items.end());
        page.pendingTexts.resize(pending_);
        g_.doc_->truncateOutline(outline_);
    }

private:
    Generator& g_;
    Frame& frame_;
    Frame saved_;
    int id_;
    int page_;
    std::size_t items_;
    std::size_t outline_;
    std::size_t pending_;
};

// Page header, footer and reprinted headers must fit where they stand.
class FramingScope {
public:
    explicit FramingScope(int& depth) : depth_(depth) { ++depth_; }
    ~FramingScope() { --depth_; }
    FramingScope(const FramingScope&) = delete;
    FramingScope& operator=(const FramingScope&) = delete;

private:
    int& depth_;
};

std::shared_ptr<Document> Generator::run() {
    doc_ = std::make_shared<Document>();
    doc_->setName(report_.documentName());
    doc_->setTitle(report_.shownTitle());
    printedAt_ = QDateTime::currentDateTime();
    doc_->setPrintedAt(printedAt_);
    report_.runBeforePrint();

    Frame root;
    root.body = &report_;
    root.columnLefts = report_.columnLefts().empty() ? std::vector<double>{0.0} : report_.columnLefts();
    root.across = report_.columnOrder() == ReportBody::ColumnOrder::AcrossThenDown && root.columnLefts.size() > 1;
    root.calculations = calculationsOf(report_, &report_);
    root_ = &root;

    startPage();
    root.top = root.contentTop = root.y = root.pageMaxY = bodyTop_;
    root.freshPage = true;
    traverse(root);
    finishPage();
    Q_ASSERT(openBandPages_.empty());
    handOverPages();
    return doc_;
}

// ---- pages ---------------------------------------------------------------

void Generator::startPage() {
    const PageSetup& setup = report_.pageSetup();
    doc_->addPage(setup.pageSize());
    ++pageIndex_;
    doc_->addOutlineNode({QStringLiteral("Página %1").arg(pageIndex_ + 1), pageIndex_, 0});

    Band& footer = report_.footer();
    bodyBottom_ = setup.pageSize().height() - setup.margins.bottom() - (footer.visible() ? footer.height() : 0);

    FramingScope framing(framingDepth_);
    double y = setup.margins.top();
    Band& header = report_.header();
    positionPipeline(*root_);
    header.runBeforePrint();
    positionPipeline(*root_);
    if (header.visible()) y = placeBand(*root_, header, setup.margins.left(), y, prepare(*root_, header));
    bodyTop_ = y;
}

void Generator::finishPage() {
    const PageSetup& setup = report_.pageSetup();
    FramingScope framing(framingDepth_);
    Band& footer = report_.footer();
    positionPipeline(*root_);
    footer.runBeforePrint();
    positionPipeline(*root_);
    if (footer.visible()) {
        const double y = setup.pageSize().height() - setup.margins.bottom() - footer.height();
        placeBand(*root_, footer, setup.margins.left(), y, prepare(*root_, footer));
    }
    finishedPages_ = pageIndex_ + 1;
    handOverPages();
}

void Generator::handOverPages() {
    const int held = openBandPages_.empty() ? finishedPages_ : std::min(finishedPages_, openBandPages_.front());
    while (handedOver_ < held) consumer_.pageReady(*doc_, handedOver_++);
}

std::size_t Generator::addItem(int page, PageItem item) {
    Q_ASSERT(page >= handedOver_ && page < doc_->pageCount());
    auto& items = doc_->page(page).items;
    items.push_back(std::move(item));
    return items.size() - 1;
}

// ---- positions -----------------------------------------------------------

double Generator::bodyLeft(const Frame& f) const {
    if (!f.parent) return report_.pageSetup().margins.left();
    return columnLeft(*f.parent, f.parent->column) + f.offsetInParent;
}

double Generator::bottomOf(const Frame& f) const {
    if (f.fixedBottom >= 0) return f.fixedBottom;
    return f.parent ? contentBottom(*f.parent) : bodyBottom_;
}

double Generator::contentBottom(const Frame& f) const {
    Band& footer = f.body->columnFooter();
    return bottomOf(f) - (footer.visible() ? footer.height() : 0);
}

void Generator::advanceTo(Frame& f, double y) {
    f.y = y;
    f.pageMaxY = std::max(f.pageMaxY, y);
}

void Generator::endLine(Frame& f) {
    if (f.column == 0 && f.lineHeight == 0) return;
    advanceTo(f, f.y + f.lineHeight);
    f.lineHeight = 0;
    f.column = 0;
}

// ---- traversal -----------------------------------------------------------

void Generator::positionPipeline(Frame& f) {
    if (Pipeline* pipeline = f.body->dataPipeline(); pipeline && f.row >= 0) pipeline->moveTo(f.row);
}

void Generator::traverse(Frame& f) {
    ReportBody& body = *f.body;
    resetCalculations(f, nullptr);
    Pipeline* pipeline = body.dataPipeline();
    const int rows = pipeline ? pipeline->rowCount() : 1;

    const double start = f.y;
    printBand(f, body.title());
    const bool titled = f.y > start + kEpsilon;
    printColumnHeaders(f);
    f.contentTop = f.y;
    f.newPageY = f.freshPage && !titled ? f.y : -1;
    printRows(f, 0, 0, rows);
    f.row = rows - 1;
    printBand(f, body.summary());
    endLine(f);
    printColumnFooter(f, f.y);
}

void Generator::printRows(Frame& f, std::size_t level, int start, int end) {
    const auto& groups = f.body->groups();
    if (level == groups.size()) {
        for (int row = start; row < end; ++row) printDetail(f, row);
        return;
    }
    Pipeline* pipeline = f.body->dataPipeline();
    const QString& field = groups[level]->breakField();
    int row = start;
    while (row < end) {
        const QVariant value = pipeline ? pipeline->valueAt(row, field) : QVariant();
        int groupEnd = row + 1;
        while (groupEnd < end && pipeline && pipeline->valueAt(groupEnd, field) == value) ++groupEnd;
        printGroup(f, level, row, groupEnd, row == start);
        row = groupEnd;
    }
}

void Generator::printGroup(Frame& f, std::size_t level, int start, int end, bool firstInRange) {
    Q_ASSERT(level < f.body->groups().size() && start < end);
    Group& group = *f.body->groups()[level];
    // A group kept together that does not fit in the rest of a column moves
    // whole to the next column or page. A column that it moved to and that
    // also starts part-way down the page is checked again: the group moves on
    // to a fresh page rather than splitting where a fresh page would hold it.
    bool moved = false;
    while (group.keepTogether() && (f.y > f.contentTop + kEpsilon || (moved && !f.freshPage))) {
        {
            Trial trial(*this, f);
            try {
                printGroupContent(f, level, start, end, firstInRange);
                return;
            } catch (const MoveToNextColumn& move) {
                if (move.trialId != trial.id()) throw;
                trial.rollback();
            }
        }
        if (!breakColumn(f, false)) break;
        moved = true;
    }
    printGroupContent(f, level, start, end, firstInRange);
}

void Generator::printGroupContent(Frame& f, std::size_t level, int start, int end, bool firstInRange) {
    Group& group = *f.body->groups()[level];
    // The page the group starts on is framed by the group's first row.
    f.row = start;
    positionPipeline(f);
    if (group.newPage() && !firstInRange && f.y > f.contentTop + kEpsilon) breakColumn(f, true);
    resetCalculations(f, &group);
    if (!f.parent) {
        const Pipeline* pipeline = f.body->dataPipeline();
        QString caption;
        if (pipeline && group.outlineCaption()) caption = group.outlineCaption()(*pipeline, start);
        else if (pipeline) caption = formatValue(pipeline->valueAt(start, group.breakField()), {});
        doc_->addOutlineNode({caption, pageIndex_, static_cast<int>(level) + 1});
    }
    printBand(f, group.header());
    f.openGroups.push_back(&group);
    printRows(f, level + 1, start, end);
    f.openGroups.pop_back();
    f.row = end - 1;
    printBand(f, group.footer());
}

void Generator::printDetail(Frame& f, int row) {
    f.row = row;
    positionPipeline(f);
    updateCalculations(f);
    printBand(f, f.body->detail());
}

void Generator::updateCalculations(Frame& f) {
    for (Running& running : f.calculations) {
        const Calculation& calc = *running.calculation;
        if (!calc.pipeline()) {
            if (calc.kind() == Calculation::Kind::Count) running.value += 1;
            continue;
        }
        const QVariant value = calc.pipeline()->fieldValue(calc.dataField());
        if (value.isNull() || !value.isValid()) continue;
        running.value += calc.kind() == Calculation::Kind::Count ? 1.0 : value.toDouble();
    }
}

void Generator::resetCalculations(Frame& f, const Group* group) {
    for (Running& running : f.calculations)
        if (!group || running.calculation->resetGroup() == group) running.value = 0;
}

// ---- columns and breaks --------------------------------------------------

void Generator::printColumnHeaders(Frame& f) {
    Band& header = f.body->columnHeader();
    if (!f.across) {
        // A column header never stands alone at the foot of a page: when the
        // first row under it does not fit, the list starts on the next page
        // (whose break prints the headers there). Side-by-side columns start
        // as low as this one, so the next column would not do.
        const Band& detail = f.body->detail();
        const double need = header.height() + (detail.visible() ? detail.height() : 0);
        if (framingDepth_ == 0 && !f.freshPage && header.visible() && f.y + need > contentBottom(f) + kEpsilon
            && breakColumn(f, true))
            return;
        printBand(f, header);
        return;
    }
    // Across: the header stands at the top of every column of the line.
    positionPipeline(f);
    header.runBeforePrint();
    if (!header.visible()) return;
    const PreparedBand prepared = prepare(f, header);
    if (!makeRoom(f, prepared.height, header)) return;
    double bottom = f.y;
    for (int c = 0; c < static_cast<int>(f.columnLefts.size()); ++c)
        bottom = std::max(bottom, placeBand(f, header, columnLeft(f, c), f.y, prepared));
    advanceTo(f, bottom);
}

void Generator::printColumnFooter(Frame& f, double y) {
    Band& footer = f.body->columnFooter();
    positionPipeline(f);
    footer.runBeforePrint();
    if (!footer.visible() || footer.height() <= 0) return;
    const double x = f.across ? bodyLeft(f) : columnLeft(f, f.column);
    placeBand(f, footer, x, y, prepare(f, footer));
}

bool Generator::breakColumn(Frame& f, bool wholePage) {
    // A subreport of a reprinted header stops at its limit (see startColumnAfterBreak).
    if (framingDepth_ > 0 && f.fixedBottom < 0)
        throw ReportError(QStringLiteral("O cabeçalho ou o rodapé do relatório \"%1\" não cabe em uma página.")
                              .arg(report_.objectName()));
    if (!movableTrials_.empty()) throw MoveToNextColumn{movableTrials_.front()};

    printColumnFooter(f, bottomOf(f) - f.body->columnFooter().height());
    if (!wholePage && !f.across && f.column + 1 < static_cast<int>(f.columnLefts.size())) {
        ++f.breaks;
        ++f.column;
        f.y = f.top;
        startColumnAfterBreak(f, false);
        return true;
    }
    if (f.fixedBottom >= 0) return false;  // a band that keeps its height cuts the rest
    ++f.breaks;
    if (f.parent) {
        if (!breakColumn(*f.parent, wholePage)) return false;
        f.top = f.parent->y;
        f.freshPage = f.parent->freshPage;
    } else {
        finishPage();
        startPage();
        f.top = bodyTop_;
        f.freshPage = true;
    }
    f.column = 0;
    f.lineHeight = 0;
    f.y = f.pageMaxY = f.top;
    startColumnAfterBreak(f, true);
    return true;
}

void Generator::startColumnAfterBreak(Frame& f, bool newPage) {
    FramingScope framing(framingDepth_);
    printColumnHeaders(f);
    if (newPage) {
        const int row = f.row;
        // A reprinted header's subreports stop at half the page body: a list
        // longer than a page (a chamber's lots on a very large day) is given
        // whole where the group begins, and every continuation page still has
        // room to carry the group's rows on.
        const double savedLimit = reprintBottom_;
        reprintBottom_ = f.y + (contentBottom(f) - f.y) / 2;
        for (Group* group : f.openGroups)
            if (group->reprintHeaderOnNewPage()) printBand(f, group->header());
        reprintBottom_ = savedLimit;
        f.row = row;
        positionPipeline(f);
    }
    f.contentTop = f.y;
    f.newPageY = f.freshPage ? f.y : -1;
}

// ---- bands ---------------------------------------------------------------

bool Generator::reprintsOnNewPage(const Frame& f, const Band& band) {
    const auto& groups = f.body->groups();
    return std::any_of(groups.begin(), groups.end(),
                       [&band](Group* g) { return &g->header() == &band && g->reprintHeaderOnNewPage(); });
}

PreparedBand Generator::prepare(const Frame& f, Band& band) {
    PreparedBand prepared;
    const auto& elements = band.elements();
    prepared.texts.resize(elements.size());
    prepared.heights.resize(elements.size());
    prepared.height = band.height();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* element = elements[i];
        prepared.heights[i] = element->height();
        if (!element->visible()) continue;
        if (auto* text = qobject_cast<TextElement*>(element)) {
            double calculated = 0;
            if (const auto* calc = qobject_cast<const Calculation*>(text)) {
                const auto running = std::find_if(f.calculations.begin(), f.calculations.end(),
                                                  [calc](const Running& r) { return r.calculation == calc; });
                // A calculation prints in a band of the body that counts it.
                Q_ASSERT(running != f.calculations.end());
                if (running != f.calculations.end()) calculated = running->value;
            }
            prepared.texts[i] = elementText(*text, pageIndex_ + 1, 0, printedAt_, calculated);
            if (band.growsWithContent()) prepared.heights[i] = wrappedTextHeight(*text, prepared.texts[i]);
        }
        if (!band.growsWithContent()) continue;
        if (qobject_cast<SubReport*>(element))
            prepared.height = std::max(prepared.height, element->top());
        else if (!element->parentHeight())
            prepared.height = std::max(prepared.height, element->top() + prepared.heights[i]);
    }
    return prepared;
}

bool Generator::makeRoom(Frame& f, double height, const Band& band) {
    while (f.y + height > contentBottom(f) + kEpsilon) {
        const bool lastColumn = f.across || f.column + 1 >= static_cast<int>(f.columnLefts.size());
        if (f.freshPage && f.y <= f.contentTop + kEpsilon && f.fixedBottom < 0 && lastColumn)
            throw ReportError(QStringLiteral("A faixa \"%1\" não cabe em uma página.").arg(band.objectName()));
        if (!breakColumn(f, false)) return false;
    }
    return true;
}

void Generator::printBand(Frame& f, Band& band) {
    positionPipeline(f);
    band.runBeforePrint();
    positionPipeline(f);  // the handler may have reopened the data set
    if (!band.visible()) return;
    const bool acrossDetail = f.across && band.kind() == BandKind::Detail;
    if (f.across && !acrossDetail) endLine(f);
    if (band.newPage() && f.y > f.contentTop + kEpsilon) breakColumn(f, true);

    const int breaksBefore = f.breaks;
    PreparedBand prepared = prepare(f, band);
    if (!makeRoom(f, prepared.height, band)) return;
    if (f.breaks != breaksBefore) prepared = prepare(f, band);  // page numbers moved on

    const double x = acrossDetail ? columnLeft(f, f.column) : f.across ? bodyLeft(f) : columnLeft(f, f.column);
    const double top = f.y;
    const int breaksAtTop = f.breaks;
    const bool asOnNewPage = f.newPageY >= 0 && top <= f.newPageY + kEpsilon && reprintsOnNewPage(f, band);
    const double bottom = placeBand(f, band, x, top, prepared);
    if (!acrossDetail) {
        advanceTo(f, bottom);
        f.newPageY = asOnNewPage && f.breaks == breaksAtTop ? f.y : -1;
        return;
    }
    f.newPageY = -1;
    if (f.breaks == breaksAtTop) f.lineHeight = std::max(f.lineHeight, bottom - top);
    else advanceTo(f, bottom);
    if (++f.column == static_cast<int>(f.columnLefts.size())) endLine(f);
}

double Generator::placeBand(Frame& f, Band& band, double x, double y, const PreparedBand& prepared) {
    const int page = pageIndex_;
    const int breaksAtStart = f.breaks;
    const double firstPageBottom = contentBottom(f);
    const double fixedBottom = band.growsWithContent() ? -1 : y + band.height();
    double end = y + prepared.height;
    int endBreaks = breaksAtStart;

    struct Stretched {
        std::size_t item;
        double top;
    };
    std::vector<Stretched> stretched;

    const auto& elements = band.elements();
    // The page keeps its full-height boxes open until the band's end is known.
    const bool stretches = std::any_of(elements.begin(), elements.end(), [](const Element* e) {
        return e->visible() && e->parentHeight() && (qobject_cast<const Box*>(e) || qobject_cast<const Line*>(e));
    });
    struct OpenBand {
        std::vector<int>& pages;
        bool open;
        OpenBand(std::vector<int>& p, int page, bool o) : pages(p), open(o) { if (open) pages.push_back(page); }
        ~OpenBand() { if (open) pages.pop_back(); }
        OpenBand(const OpenBand&) = delete;
        OpenBand& operator=(const OpenBand&) = delete;
    } openBand(openBandPages_, page, stretches);

    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* element = elements[i];
        if (!element->visible()) continue;
        if (auto* sub = qobject_cast<SubReport*>(element)) {
            const double subTop = f.breaks == breaksAtStart ? y + sub->top() : f.y;
            const double subEnd = layoutSubReport(f, *sub, x + sub->left(), subTop, y, fixedBottom);
            if (f.breaks != endBreaks) {
                endBreaks = f.breaks;
                end = subEnd;
            } else if (band.growsWithContent()) {
                end = std::max(end, subEnd);
            }
            continue;
        }
        const QRectF rect(x + element->left(), y + element->top(), element->width(), prepared.heights[i]);
        if (auto* box = qobject_cast<Box*>(element)) {
            const std::size_t item = addItem(page, boxItem(*box, rect));
            if (box->parentHeight()) stretched.push_back({item, rect.top()});
        } else if (auto* line = qobject_cast<Line*>(element)) {
            const std::size_t item = addItem(page, lineItem(*line, rect));
            if (line->parentHeight()) stretched.push_back({item, rect.top()});
        } else if (auto* image = qobject_cast<Image*>(element)) {
            if (auto item = imageItem(*image, rect)) addItem(page, std::move(*item));
        } else if (auto* text = qobject_cast<TextElement*>(element)) {
            const QString& printed = prepared.texts[i];
            NumberFit::Placement placement{text->font(), 0};
            const bool field = qobject_cast<DataField*>(text) || qobject_cast<Calculation*>(text);
            if (field && !text->wordWrap() && NumberFit::isNumber(printed))
                placement = numberFit_.place(text->font(), printed, rect.width());
            const QRectF textRect = rect.adjusted(0, placement.topShift, 0, 0);
            const std::size_t item = addItem(page, textItem(*text, textRect, printed, doc_->fontIndex(placement.font)));
            if (needsPageCount(*text)) {
                const auto* value = qobject_cast<SystemValue*>(text);
                doc_->page(page).pendingTexts.push_back({item, value->kind(), value->displayFormat()});
            }
        }
    }

    // Boxes and rules of the full band height follow what the band became on its first page.
    const double stretchedBottom = f.breaks == breaksAtStart ? end : firstPageBottom;
    for (const Stretched& s : stretched) {
        PageItem& item = doc_->page(page).items[s.item];
        if (auto* box = std::get_if<BoxItem>(&item)) box->rect.setBottom(stretchedBottom);
        if (auto* line = std::get_if<LineItem>(&item)) {
            // Only rules along a side grow; a horizontal one stays where it is.
            if (line->from.x() == line->to.x()) line->to.setY(stretchedBottom);
        }
    }
    return end;
}

double Generator::layoutSubReport(Frame& parent, SubReport& sub, double x, double y, double bandTop,
                                  double fixedBottom) {
    // A child whose band stands where a new page would put it has no higher
    // place to move to: what does not fit in its columns there runs on.
    const bool asOnNewPage = parent.newPageY >= 0 && bandTop <= parent.newPageY + kEpsilon;
    if (!sub.keepTogether() || fixedBottom >= 0 || bandTop <= parent.contentTop + kEpsilon)
        return runChild(parent, sub, x, y, fixedBottom, asOnNewPage);
    {
        Trial trial(*this, parent);
        try {
            return runChild(parent, sub, x, y, fixedBottom, asOnNewPage);
        } catch (const MoveToNextColumn& move) {
            if (move.trialId != trial.id()) throw;
            trial.rollback();
        }
    }
    breakColumn(parent, false);
    return runChild(parent, sub, x, parent.y, fixedBottom, parent.newPageY >= 0);
}

double Generator::runChild(Frame& parent, SubReport& sub, double x, double y, double fixedBottom,
                           bool asOnNewPage) {
    ChildReport& body = sub.report();
    body.runBeforePrint();
    Pipeline* pipeline = body.dataPipeline();
    if (pipeline && pipeline->rowCount() == 0) return y;  // a child without rows prints nothing

    Frame child;
    child.body = &body;
    child.parent = &parent;
    child.offsetInParent = x - columnLeft(parent, parent.column);
    child.columnLefts = body.columnLefts().empty() ? std::vector<double>{0.0} : body.columnLefts();
    child.across = body.columnOrder() == ReportBody::ColumnOrder::AcrossThenDown && child.columnLefts.size() > 1;
    child.top = child.contentTop = child.y = child.pageMaxY = y;
    child.freshPage = asOnNewPage;
    child.fixedBottom = fixedBottom >= 0 ? fixedBottom : reprintBottom_;
    child.calculations = calculationsOf(body, nullptr);
    traverse(child);
    return child.pageMaxY;
}

} // namespace

std::shared_ptr<Document> generateDocument(Report& report, PageConsumer& consumer) {
    return Generator(report, consumer).run();
}

} // namespace vorda::report
