#pragma once

#include <QString>

namespace vorda::report {

// Why the spreadsheet file at `path`, just written, is not whole; empty when
// it is. Every part of its zip package is inflated and compared with its
// CRC, and each XML part must end with its root element's closing tag.
//
// libxlsxwriter assembles each part in a temporary file without checking
// those writes: a full temporary folder gives a package whose parts are cut
// short, though the library reports success. This reads back what was written.
QString xlsxPackageFault(const QString& path);

} // namespace vorda::report
