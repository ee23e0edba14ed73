// The PDF output: pages painted into a kept file.
#include "report/output/pdf_output.h"

#include "files/kept_file.h"
#include "files/write_error.h"
#include "report/layout/document.h"
#include "report/output/page_painter.h"
#include "report/report_error.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace vorda::report {

PageSource pagesOf(const Document& document) {
    return [&document](int first, int last, const std::function<void(const Page&)>& paint) {
        for (int number = first; number <= last; ++number) {
            const Page& page = document.page(number - 1);
            Q_ASSERT(page.pendingTexts.empty());  // complete documents only
            paint(page);
        }
    };
}

namespace {

void paintPdf(const Document& document, const PageSource& pages, files::KeptFile& file, int first, int last) {
    QPdfWriter writer(&file.device());
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Vorda"));
    writer.setResolution(1200);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double scale = writer.resolution() / 25.4;
    QPainter painter;
    const auto fail = [&](const QString& reason) {
        if (painter.isActive()) painter.end();
        throw files::WriteError(file.target(), reason);
    };

    pages(first, std::max(first - 1, last), [&](const Page& page) {
        writer.setPageSize(QPageSize(page.size, QPageSize::Millimeter));
        if (!painter.isActive()) {
            if (!painter.begin(&writer)) fail(file.device().errorString());
        } else if (!writer.newPage()) {
            fail(file.device().errorString());
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document, page);
        painter.restore();
        if (file.device().error() != QFileDevice::NoError) fail(file.device().errorString());
    });
    if (!painter.isActive() && !painter.begin(&writer)) fail(file.device().errorString());
    if (!painter.end()) fail(file.device().errorString());
}

} // namespace

void writePdf(const Document& document, const PageSource& pages, const QString& fileName, int first, int last) {
    if (first <= 0) first = 1;
    if (last <= 0 || last > document.pageCount()) last = document.pageCount();
    throwingReportErrors([&] {
        files::KeptFile file(fileName);
        paintPdf(document, pages, file, first, last);
        file.commit();
    });
}

} // namespace vorda::report
