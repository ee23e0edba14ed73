// The banded content shared by a report and a subreport's child: its bands,
// groups and columns, named after the body.
#include "report/layout/report_body.h"

namespace vorda::report {

ReportBody::ReportBody(const QString& name, QObject* parent)
    : QObject(parent),
      title_(new Band(BandKind::Title, name + QStringLiteral("Title"), this)),
      columnHeader_(new Band(BandKind::ColumnHeader, name + QStringLiteral("ColumnHeader"), this)),
      detail_(new Band(BandKind::Detail, name + QStringLiteral("Detail"), this)),
      columnFooter_(new Band(BandKind::ColumnFooter, name + QStringLiteral("ColumnFooter"), this)),
      summary_(new Band(BandKind::Summary, name + QStringLiteral("Summary"), this)) {
    setObjectName(name);
}

Group& ReportBody::addGroup(const QString& name, const QString& breakField) {
    groups_.push_back(new Group(name, breakField, this));
    return *groups_.back();
}

void ReportBody::setColumns(const std::vector<double>& lefts, double width, ColumnOrder order) {
    columnLefts_ = lefts;
    columnWidth_ = width;
    columnOrder_ = order;
}

} // namespace vorda::report
