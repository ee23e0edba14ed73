// Interrupts on Windows: the console's control handler runs on a thread of
// its own, beside the program's; it waits for files being put in place
// together to be all in, removes the kept files' temporaries and ends the
// program, still holding the lock so that no further commit starts.
#include "files/interrupt_removal.h"

#include <windows.h>

namespace vorda::files {
namespace {

// Held by each InterruptsHeld (nested ones on one thread too) and taken for
// good by the handler. Never destroyed: the handler may hold it as the
// process ends.
CRITICAL_SECTION& commitLock() {
    static CRITICAL_SECTION* const section = [] {
        auto* made = new CRITICAL_SECTION;
        InitializeCriticalSection(made);
        return made;
    }();
    return *section;
}

BOOL WINAPI removeAndEnd(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        break;
    default:
        return FALSE;
    }
    EnterCriticalSection(&commitLock());
    removeInterruptedFiles();
    // As the system ends a console program on Ctrl+C; the program's other
    // threads stop where they are, none of them in the middle of a commit.
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

} // namespace

void installInterruptRemoval() {
    commitLock();  // made before any handler can run
    SetConsoleCtrlHandler(removeAndEnd, TRUE);
}

InterruptsHeld::InterruptsHeld() { EnterCriticalSection(&commitLock()); }

InterruptsHeld::~InterruptsHeld() { LeaveCriticalSection(&commitLock()); }

} // namespace vorda::files
