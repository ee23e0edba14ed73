#include "message_loop.h"

#include <windows.h>

namespace vorda::host {

namespace {

BOOL CALLBACK stopAtVisible(HWND window, LPARAM found) {
    if (!IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool anyVisibleWindow() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), stopAtVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// A plain Win32 loop, as a host written with another framework runs it: the
// module's window gets its messages through GetMessage and DispatchMessage,
// not through Qt's loop. A thread timer wakes the loop to notice that the
// last window has gone.
void runUntilWindowsClosed() {
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
    MSG message;
    while (anyVisibleWindow()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;  // WM_QUIT, or no queue to read
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, timer);
}

} // namespace vorda::host
