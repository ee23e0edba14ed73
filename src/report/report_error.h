#pragma once

#include "data/error.h"

namespace vorda::report {

// A report that cannot be produced as declared (a band taller than a page, a
// missing pipeline, an output that cannot be written).
class ReportError : public Error {
public:
    using Error::Error;
};

} // namespace vorda::report
