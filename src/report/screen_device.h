#pragma once

#include <memory>

namespace vorda::report {

class Document;

// What a report hands its generated pages to when it prints to the screen
// (the viewer registers itself as one).
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // Called after each generated page, for progress.
    virtual void pageGenerated(int pagesSoFar) = 0;
    virtual void receiveDocument(std::shared_ptr<const Document> document) = 0;
};

} // namespace vorda::report
