#pragma once

#include "report/output/page_source.h"

#include <QString>

namespace vorda::report {

class Document;

// Writes pages first..last (1-based; 0, 0 for all) to a PDF file: text stays
// text (selectable, fonts embedded). The file is a kept file: written beside
// `fileName` and put in its place only when complete; any failure (each
// write, the painter's end, flush, sync, close, rename) throws ReportError
// with the reason and leaves an earlier file untouched.
void writePdf(const Document& document, const PageSource& pages, const QString& fileName, int first = 0,
              int last = 0);
// Every page of a complete document in memory.
inline void writePdf(const Document& document, const QString& fileName) {
    writePdf(document, pagesOf(document), fileName);
}

} // namespace vorda::report
