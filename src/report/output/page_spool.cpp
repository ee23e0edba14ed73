// Pages of a run kept on a temporary file until the page count is known.
#include "report/output/page_spool.h"

#include "files/scratch_file.h"
#include "report/report_error.h"

#include <QDataStream>

namespace vorda::report {
namespace {

[[noreturn]] void spoolFailure(const QString& reason) {
    throw ReportError(QStringLiteral("Não foi possível guardar as páginas do relatório: %1").arg(reason));
}

} // namespace

PageSpool::PageSpool(std::function<void(int)> progress) : progress_(std::move(progress)) {
    QString reason;
    file_ = files::openScratchFile(&reason);
    if (!file_) spoolFailure(reason);
}

void PageSpool::pageReady(Document& document, int index) {
    Q_ASSERT(index == pageCount());
    Page& page = document.page(index);
    write(page);
    page.dropItems();
    if (progress_) progress_(pageCount());
}

void PageSpool::write(const Page& page) {
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    writePage(out, page, pictures_);
    // Pages repeat most of their texts and boxes: quick compression keeps the spool small.
    const QByteArray packed = qCompress(block, 1);
    offsets_.push_back(file_->pos());
    QDataStream file(file_.get());
    file << packed;
    if (file.status() != QDataStream::Ok || !file_->flush()) spoolFailure(file_->errorString());
}

Page PageSpool::read(int index, int fontCount) {
    if (!file_->seek(offsets_[static_cast<std::size_t>(index)])) spoolFailure(file_->errorString());
    QByteArray packed;
    QDataStream file(file_.get());
    file >> packed;
    const QByteArray block = qUncompress(packed);
    QDataStream in(block);
    std::optional<Page> page;
    if (file.status() == QDataStream::Ok && !block.isEmpty()) page = readPage(in, pictures_, fontCount);
    if (!page) spoolFailure(QStringLiteral("página %1 ilegível").arg(index + 1));
    return std::move(*page);
}

PageSource PageSpool::pages(const Document& document) {
    return [this, &document](int first, int last, const std::function<void(const Page&)>& paint) {
        replay(document, first, last, paint);
    };
}

void PageSpool::replay(const Document& document, int first, int last,
                       const std::function<void(const Page&)>& paint) {
    for (int number = first; number <= last; ++number) {
        Page page = read(number - 1, document.fontCount());
        document.completePage(page, number, document.pageCount());
        paint(page);
    }
}

} // namespace vorda::report
