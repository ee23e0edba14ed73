// Elements of a template: named Qt objects owned by their band, so a
// template can be searched by name.
#include "report/layout/elements.h"

namespace vorda::report {

Element::Element(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

void Element::setGeometry(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

} // namespace vorda::report
