#pragma once

#include <QString>

namespace vorda::report {

// Where a report printed to a file goes unless the user says otherwise: the
// user's documents folder.
QString defaultReportFileName();   // ".../Report.pdf"
QString defaultArchiveFileName();  // ".../ReportArchive.raf"

} // namespace vorda::report
