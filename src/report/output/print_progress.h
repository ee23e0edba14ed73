#pragma once

#include "report/output/page_source.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

namespace vorda::report {

// The window a print run shows while its pages are made and sent: how far it
// is, and "Cancelar" (or Esc), which stops the run at the next page by
// throwing Cancelled. Nothing reaches the printer or a file after that: the
// printer's job is aborted and a file being written is not kept.
class PrintProgress {
public:
    // The window appears once the run has lasted `showAfter`: short runs end before.
    explicit PrintProgress(QWidget* parent, std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // A page was made (the count so far; the total is not known yet).
    void pageMade(int count);
    // `pages` telling this window of each page it hands on, out of `total`.
    PageSource following(PageSource pages, int total);

private:
    void show(const QString& text, int value, int maximum);

    std::unique_ptr<QProgressDialog> dialog_;
    std::chrono::milliseconds showAfter_;
    QElapsedTimer running_;
};

} // namespace vorda::report
