#pragma once

#include <functional>

namespace vorda::forms {

// Module code on the stack that lets events through: a modal window's loop,
// a message box, the preview making pages. The host's own code (a timer of
// its own, a window procedure) may run inside it and call LibExit there, so
// what LibExit releases must outlive every such frame: its release waits
// until the outermost one has returned. The report export and the window
// layer's handlers (runHandler, showErrorBox) each open one. GUI thread only.
class ModuleFrame {
public:
    ModuleFrame() noexcept;
    ~ModuleFrame();
    ModuleFrame(const ModuleFrame&) = delete;
    ModuleFrame& operator=(const ModuleFrame&) = delete;

    static bool onStack();
    // Runs work now when no module frame is on the stack, else as the
    // outermost one returns, after whatever was deferred before it. A failure
    // of deferred work is dropped: no caller is left to tell it to.
    static void whenUnwound(std::function<void()> work);
};

} // namespace vorda::forms
