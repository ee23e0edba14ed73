#pragma once

#include "report/layout/document.h"
#include "report/layout/generator.h"
#include "report/output/page_codec.h"
#include "report/output/page_source.h"

#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace vorda::report {

// Holds the pages of a run on a temporary file instead of in memory: each
// page is written as the generator completes it and dropped from the
// document, so memory does not grow with the page count. Once the run is
// complete, replay() reads the pages back one at a time with their page
// count filled in, for the PDF or the printer. Pictures are kept once each
// in memory (the logo repeats on every page). Throws ReportError when the
// spool cannot be written or read.
class PageSpool : public PageConsumer {
public:
    // `progress` is told the number of pages produced so far.
    explicit PageSpool(std::function<void(int)> progress = {});

    void pageReady(Document& document, int index) override;

    int pageCount() const { return static_cast<int>(offsets_.size()); }
    // The pages spooled for `document` (the run's document, for its page count).
    PageSource pages(const Document& document);

private:
    void replay(const Document& document, int first, int last, const std::function<void(const Page&)>& paint);
    void write(const Page& page);
    Page read(int index, int fontCount);

    std::function<void(int)> progress_;
    std::unique_ptr<QFile> file_;
    std::vector<qint64> offsets_;
    PictureTable pictures_;
};

} // namespace vorda::report
