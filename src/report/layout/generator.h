#pragma once

#include <memory>

namespace vorda::report {

class Document;
class Report;

// Receives the pages of a report as the generator completes them.
class PageConsumer {
public:
    virtual ~PageConsumer() = default;
    // Page `index` of `document` is final except for its texts that need the
    // page count (page.pendingTexts; Document::completePage fills them in
    // once the count is known). The consumer may keep the page or take its
    // items away to write them elsewhere. An exception thrown here ends the
    // run and reaches the generator's caller.
    virtual void pageReady(Document& document, int index) = 0;
};

// Lays a report out into pages in one pass, handing each page to the
// consumer as soon as nothing more is drawn on it. Returns the document:
// its name, moment of printing, fonts, outline and page count, and the
// pages as the consumer left them.
std::shared_ptr<Document> generateDocument(Report& report, PageConsumer& consumer);

} // namespace vorda::report
