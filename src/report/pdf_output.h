#pragma once

#include <QString>

namespace vorda::report {

class Document;

// Writes every page to a PDF file: text stays text (selectable, fonts
// embedded). Throws ReportError when the file cannot be written.
void writePdf(const Document& document, const QString& fileName);

} // namespace vorda::report
