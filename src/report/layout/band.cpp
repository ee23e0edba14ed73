// A band of a template: a named Qt object owning its elements.
#include "report/layout/band.h"

namespace vorda::report {

Band::Band(BandKind kind, const QString& name, QObject* parent) : QObject(parent), kind_(kind) {
    setObjectName(name);
}

} // namespace vorda::report
