// Fuzz target: the report archive reader on arbitrary bytes. It gives a
// document or an ArchiveReadError, never a crash or a huge allocation, and
// what it accepts the writer writes again to the same pages.
#include "fuzz_check.h"
#include "report/layout/document.h"
#include "report/output/report_archive.h"

#include <QTemporaryDir>

#include <cstdint>
#include <variant>

namespace {

std::shared_ptr<vorda::report::Document> readOrNull(const QString& path) {
    try {
        return vorda::report::readReportArchive(path);
    } catch (const vorda::report::ArchiveReadError&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorda::report;
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.raf"));
    {
        QFile file(input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file opens");
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "the input is written");
    }
    const std::shared_ptr<Document> document = readOrNull(input);
    if (!document) return 0;

    FUZZ_CHECK(document->pageCount() <= int(kArchiveMaxPages), "pages within bounds");
    for (const OutlineNode& node : document->outline())
        FUZZ_CHECK(node.page >= 0 && node.page < document->pageCount(), "outline entries name a page");
    for (int i = 0; i < document->pageCount(); ++i) {
        const Page& page = document->page(i);
        FUZZ_CHECK(page.pendingTexts.empty(), "pages are complete");
        for (const PageItem& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item))
                FUZZ_CHECK(text->font >= 0 && text->font < document->fontCount(), "texts name a font");
        }
    }

    const QString again = dir.filePath(QStringLiteral("again.raf"));
    writeReportArchive(*document, again);
    const std::shared_ptr<Document> reread = readOrNull(again);
    FUZZ_CHECK(reread && reread->pageCount() == document->pageCount() && reread->outline().size() == document->outline().size(),
               "what is read is written again");
    return 0;
}
