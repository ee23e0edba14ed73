#include "report/pdf_output.h"

#include "report/document.h"
#include "report/page_painter.h"
#include "report/report_error.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace vorda::report {

void writePdf(const Document& document, const QString& fileName) {
    QPdfWriter writer(fileName);
    writer.setTitle(document.name());
    writer.setCreator(QStringLiteral("Vorda"));
    writer.setResolution(1200);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [&](int i) { return QPageSize(document.page(i).size, QPageSize::Millimeter); };
    if (document.pageCount() > 0) writer.setPageSize(pageSize(0));

    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
    const double scale = writer.resolution() / 25.4;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(i));
            writer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document, document.page(i));
        painter.restore();
    }
    painter.end();
}

} // namespace vorda::report
