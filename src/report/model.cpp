// Constructors of the template's building blocks: every one is a named Qt
// object owned by its parent, so a template can be searched by name.
#include "report/band.h"
#include "report/elements.h"
#include "report/group.h"
#include "report/report_body.h"
#include "report/subreport.h"

namespace vorda::report {

Element::Element(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

void Element::setGeometry(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

Band::Band(BandKind kind, const QString& name, QObject* parent) : QObject(parent), kind_(kind) {
    setObjectName(name);
}

Group::Group(const QString& name, const QString& breakField, QObject* parent)
    : QObject(parent),
      breakField_(breakField),
      header_(new Band(BandKind::GroupHeader, name + QStringLiteral("Header"), this)),
      footer_(new Band(BandKind::GroupFooter, name + QStringLiteral("Footer"), this)) {
    setObjectName(name);
}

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

SubReport::SubReport(const QString& name, QObject* parent)
    : Element(name, parent), report_(new ChildReport(name + QStringLiteral("Child"), this)) {}

} // namespace vorda::report
