#include "report_fixture.h"

#include "report/layout/elements.h"
#include "report/report.h"

#include <algorithm>

namespace vorda::report::test {

data::ResultSet resultOf(const QStringList& columns, const QVector<QVector<QVariant>>& rows) {
    data::ResultSet result;
    for (int c = 0; c < columns.size(); ++c) {
        data::ColumnInfo info;
        info.name = columns[c];
        info.driverType = data::DriverType::String;
        for (const auto& row : rows) {
            const QVariant& v = row[c];
            if (v.isNull()) continue;
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) info.driverType = data::DriverType::Integer;
            else if (v.typeId() == QMetaType::Double) info.driverType = data::DriverType::Double;
            else if (v.typeId() == QMetaType::QDateTime) info.driverType = data::DriverType::DateTime;
            break;
        }
        result.columns.append(info);
    }
    for (const auto& row : rows) {
        QVector<QVariant> converted;
        for (const QVariant& v : row) converted.append(v.typeId() == QMetaType::Int ? QVariant(v.toLongLong()) : v);
        result.rows.append(converted);
    }
    return result;
}

Table::Table(const QString& name, const QStringList& columns, const QVector<QVector<QVariant>>& rows)
    : pipeline(name) {
    dataSet.setObjectName(name + QStringLiteral("Data"));
    dataSet.openWith(resultOf(columns, rows));
    pipeline.setDataSet(&dataSet);
}

std::vector<const TextItem*> textsOf(const Page& page) {
    std::vector<const TextItem*> texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text);
    return texts;
}

const TextItem* findText(const Page& page, const QString& text) {
    for (const TextItem* item : textsOf(page))
        if (item->text == text) return item;
    return nullptr;
}

int pageOf(const Document& document, const QString& text) {
    for (int p = 0; p < document.pageCount(); ++p)
        if (findText(document.page(p), text)) return p;
    return -1;
}

QRectF itemRect(const PageItem& item) {
    return std::visit(
        [](const auto& i) -> QRectF {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>) return QRectF(i.from, i.to).normalized();
            else return i.rect;
        },
        item);
}

std::shared_ptr<Document> pagesOfRows(int count) {
    QVector<QVector<QVariant>> rows;
    for (int i = 1; i <= count; ++i) rows.append({QStringLiteral("linha %1").arg(i)});
    Table table(QStringLiteral("rows"), {QStringLiteral("N")}, rows);
    Report report(QStringLiteral("rel"));
    report.setDataPipeline(&table.pipeline);
    report.detail().setHeight(250);
    auto& field = report.detail().add<DataField>(QStringLiteral("N"));
    field.setData(&table.pipeline, QStringLiteral("N"));
    field.setGeometry(0, 0, 60, 5);
    return report.generate();
}

} // namespace vorda::report::test
