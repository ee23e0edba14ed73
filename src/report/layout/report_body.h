#pragma once

#include "report/layout/band.h"
#include "report/layout/group.h"

#include <QObject>

#include <vector>

namespace vorda::report {

class Pipeline;

// The banded content shared by a report and the child report of a subreport:
// its pipeline, its bands, its groups and its columns. Each row of the
// pipeline prints the detail band once.
class ReportBody : public QObject {
    Q_OBJECT
public:
    enum class ColumnOrder {
        AcrossThenDown,  // one row per column, left to right, then the next line
        DownThenAcross,  // each column filled to the bottom before the next
    };

    explicit ReportBody(const QString& name, QObject* parent = nullptr);

    Pipeline* dataPipeline() const { return pipeline_; }
    void setDataPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }

    // Bands exist from the start with height 0; the template names and sizes them.
    Band& title() { return *title_; }
    Band& columnHeader() { return *columnHeader_; }
    Band& detail() { return *detail_; }
    Band& columnFooter() { return *columnFooter_; }
    Band& summary() { return *summary_; }

    // Groups nest in the order they are added (the first is the outermost).
    Group& addGroup(const QString& name, const QString& breakField);
    const std::vector<Group*>& groups() const { return groups_; }

    // Columns: left edges (millimetres from the body's left) and one width.
    // A single column spanning the body's width by default.
    void setColumns(const std::vector<double>& lefts, double width, ColumnOrder order);
    const std::vector<double>& columnLefts() const { return columnLefts_; }
    double columnWidth() const { return columnWidth_; }
    ColumnOrder columnOrder() const { return columnOrder_; }

    // Runs once before the body's rows are traversed.
    void setBeforePrint(std::function<void(ReportBody&)> handler) { beforePrint_ = std::move(handler); }
    void runBeforePrint() { if (beforePrint_) beforePrint_(*this); }

private:
    Pipeline* pipeline_ = nullptr;
    Band* title_;
    Band* columnHeader_;
    Band* detail_;
    Band* columnFooter_;
    Band* summary_;
    std::vector<Group*> groups_;
    std::vector<double> columnLefts_;
    double columnWidth_ = 0;  // 0: the body's width
    ColumnOrder columnOrder_ = ColumnOrder::DownThenAcross;
    std::function<void(ReportBody&)> beforePrint_;
};

// The report inside a subreport element; it has no page header or footer of
// its own (the enclosing report's frame every page).
class ChildReport : public ReportBody {
    Q_OBJECT
public:
    using ReportBody::ReportBody;
};

} // namespace vorda::report
