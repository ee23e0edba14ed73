// A subreport element and the child report it owns.
#include "report/layout/subreport.h"

#include "report/layout/report_body.h"

namespace vorda::report {

SubReport::SubReport(const QString& name, QObject* parent)
    : Element(name, parent), report_(new ChildReport(name + QStringLiteral("Child"), this)) {}

} // namespace vorda::report
