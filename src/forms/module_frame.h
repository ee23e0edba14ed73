#pragma once

#include <functional>

class QDialog;

namespace vorda::forms {

// Module code on the stack that lets events through: a modal window's loop,
// a message box, the preview making pages. The host's own code (a timer of
// its own, a window procedure) may run inside it and call LibExit there, so
// what LibExit releases must outlive every such frame: its release waits
// until the outermost one has returned. The report export, the window
// layer's handlers (runHandler) and every loop of a window of the module
// (exec below) each open one. GUI thread only.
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

    // LibExit has come: the host is about to unload the module, so its code
    // lets no more events through. No window or message box of the module
    // starts its loop (exec below), and a handler waiting for the database
    // stops at its next pass (KeepPainting). For the rest of the load.
    static void leave();
    static bool leaving();

    // Runs the dialog's loop inside a frame; once LibExit has come the dialog
    // is not shown and the result is QDialog::Rejected, as if it had been
    // closed at once.
    static int exec(QDialog& dialog);
};

} // namespace vorda::forms
