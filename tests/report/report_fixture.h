#pragma once

#include "data/client_data_set.h"
#include "report/layout/document.h"
#include "report/layout/pipeline.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace vorda::report::test {

// A client data set and its pipeline over rows given in the test.
struct Table {
    Table(const QString& name, const QStringList& columns, const QVector<QVector<QVariant>>& rows);

    data::ClientDataSet dataSet;
    Pipeline pipeline;
};

// Builds the result a query would give; a column's type follows its first
// non-null value (whole numbers, doubles, dates, text).
data::ResultSet resultOf(const QStringList& columns, const QVector<QVector<QVariant>>& rows);

// Text items of a page, in drawing order.
std::vector<const TextItem*> textsOf(const Page& page);
// The first text item with exactly this text on the page, or null.
const TextItem* findText(const Page& page, const QString& text);
// 0-based page of the first item with this text; -1 when none.
int pageOf(const Document& document, const QString& text);
// An item's extent on its page.
QRectF itemRect(const PageItem& item);

// A document of one page per row: enough pages for a print's progress window
// to be answered mid-run.
std::shared_ptr<Document> pagesOfRows(int count);

} // namespace vorda::report::test
