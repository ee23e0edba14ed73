#pragma once

#include "report/layout/document.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorda::camara::test {

// Text items of a generated page, and the lines they form.
std::vector<const report::TextItem*> textItems(const report::Page& page);

// The text items of a page between two x positions (millimetres from the
// page's left), grouped into lines (tops within half a millimetre), each the
// texts left to right joined by " | ". Blank texts are kept.
QStringList lines(const report::Page& page, double fromX = 0, double toX = 1000);

// Pages (0-based) holding a text item with exactly this text.
std::vector<int> pagesWith(const report::Document& document, const QString& text);
int countOf(const report::Document& document, const QString& text);
const report::TextItem* findText(const report::Page& page, const QString& text);

// The box drawn at this place (within 0.05 mm), or null.
const report::BoxItem* boxAt(const report::Page& page, double left, double top);

} // namespace vorda::camara::test
