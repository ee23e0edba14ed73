// Counts the module's frames that let events through and runs what waits for
// the last of them to return; after LibExit, starts no more loops.
#include "forms/module_frame.h"

#include <QDialog>

#include <utility>
#include <vector>

namespace vorda::forms {

namespace {

int depth = 0;
bool leavingModule = false;

std::vector<std::function<void()>>& deferred() {
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

ModuleFrame::ModuleFrame() noexcept { ++depth; }

ModuleFrame::~ModuleFrame() {
    if (depth > 1) {
        --depth;
        return;
    }
    // Still counted while the deferred work runs: a handler it sets off ends
    // inside it, not as a second outermost frame.
    while (!deferred().empty()) {
        const std::function<void()> work = std::move(deferred().front());
        deferred().erase(deferred().begin());
        try {
            work();
        } catch (...) {
        }
    }
    --depth;
}

bool ModuleFrame::onStack() { return depth > 0; }

void ModuleFrame::whenUnwound(std::function<void()> work) {
    if (depth > 0) deferred().push_back(std::move(work));
    else work();
}

void ModuleFrame::leave() { leavingModule = true; }

bool ModuleFrame::leaving() { return leavingModule; }

int ModuleFrame::exec(QDialog& dialog) {
    if (leavingModule) return QDialog::Rejected;
    const ModuleFrame frame;
    return dialog.exec();
}

} // namespace vorda::forms
