// A group of a template: its break field and its own header and footer bands.
#include "report/layout/group.h"

#include "report/layout/band.h"

namespace vorda::report {

Group::Group(const QString& name, const QString& breakField, QObject* parent)
    : QObject(parent),
      breakField_(breakField),
      header_(new Band(BandKind::GroupHeader, name + QStringLiteral("Header"), this)),
      footer_(new Band(BandKind::GroupFooter, name + QStringLiteral("Footer"), this)) {
    setObjectName(name);
}

} // namespace vorda::report
