#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace vorda::camara::test {

// A word of a PDF as pdftotext -bbox-layout reads it back, in millimetres
// from its page's top-left corner.
struct PdfWord {
    int page = 0;  // 0-based
    int line = 0;  // index of its line on the page
    QRectF rect;
    QString text;
};

// Every word of the PDF, in reading order; empty when pdftotext fails.
std::vector<PdfWord> readPdfWords(const QString& pdfPath);

} // namespace vorda::camara::test
