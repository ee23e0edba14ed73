#pragma once

#include "report/layout/elements.h"
#include "report/layout/report_body.h"

namespace vorda::report {

// Prints a child report, on its own pipeline, where the element stands; the
// band that holds it grows with it and it runs on over further columns and
// pages. The element's width is the child's width; its height is only the
// designed one.
class SubReport : public Element {
    Q_OBJECT
public:
    explicit SubReport(const QString& name, QObject* parent = nullptr);

    ChildReport& report() { return *report_; }

    // Moves whole to the next column or page when it does not fit in the rest
    // of this one; one taller than a whole column then splits from its top.
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool value) { keepTogether_ = value; }

private:
    ChildReport* report_;
    bool keepTogether_ = false;
};

} // namespace vorda::report
