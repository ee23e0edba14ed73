// The cancellable progress window of a print run.
#include "report/output/print_progress.h"

#include "forms/module_frame.h"
#include "report/report_error.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace vorda::report {

PrintProgress::PrintProgress(QWidget* parent, std::chrono::milliseconds showAfter)
    : dialog_(std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancelar"), 0, 0, parent)),
      showAfter_(showAfter) {
    dialog_->setObjectName(QStringLiteral("ProgressoImpressao"));
    dialog_->setWindowTitle(QStringLiteral("Imprimindo"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumWidth(320);  // steady while the page numbers grow
    dialog_->setAutoReset(false);
    // Shown by show() below; the dialog's own timing would restart at every page made.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->hide();
    running_.start();
}

PrintProgress::~PrintProgress() = default;

void PrintProgress::pageMade(int count) {
    show(QStringLiteral("Gerando página %1...").arg(count), 0, 0);
}

PageSource PrintProgress::following(PageSource pages, int total) {
    return [this, pages = std::move(pages), total](int first, int last,
                                                    const std::function<void(const Page&)>& paint) {
        int number = first;
        pages(first, last, [&](const Page& page) {
            show(QStringLiteral("Imprimindo página %1 de %2...").arg(number).arg(total), number, total);
            paint(page);
            ++number;
        });
    };
}

void PrintProgress::show(const QString& text, int value, int maximum) {
    dialog_->setLabelText(text);
    dialog_->setRange(0, maximum);
    dialog_->setValue(value);
    // After LibExit the host unloads the module: the run stops as if cancelled.
    if (forms::ModuleFrame::leaving()) throw Cancelled();
    if (!dialog_->isVisible() && running_.elapsed() >= showAfter_.count()) dialog_->show();
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled() || forms::ModuleFrame::leaving()) throw Cancelled();
}

} // namespace vorda::report
