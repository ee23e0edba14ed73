#pragma once

#include <memory>

namespace vorda::report {

class Document;

// What a report hands its pages to when it prints to the screen (the viewer
// registers itself as one).
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // A run begins; nothing is made yet.
    virtual void generationStarted() = 0;
    // Page `pagesSoFar` of the run's `document` is made (its page-count texts
    // wait for the end of the run). The device may show it; an exception
    // thrown here cancels the run and reaches whoever started it.
    virtual void pageGenerated(Document& document, int pagesSoFar) = 0;
    // The run waits for the database between pages (a statement pulse, see
    // data/statement_pulse.h): the device may let its window answer. An
    // exception thrown here ends the statement and the run, as one thrown
    // from pageGenerated does.
    virtual void waitingForData() {}
    // The run has ended: `document` complete, or, when it failed or was
    // cancelled, the pages handed over (Document::unfinished), or null when
    // no page was.
    virtual void generationEnded(std::shared_ptr<const Document> document) = 0;
};

} // namespace vorda::report
