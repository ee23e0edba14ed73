#pragma once

namespace vorda::host {

// Runs the host's message loop while a window of this thread is visible: a
// modeless report window lives on after the export returns, fed by the host's
// loop.
void runUntilWindowsClosed();

} // namespace vorda::host
