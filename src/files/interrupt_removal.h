#pragma once

#include <QString>

namespace vorda::files {

// The files that an interrupt removes before the program ends: SIGINT,
// SIGTERM and SIGHUP (the terminal closed) on POSIX; on Windows Ctrl+C,
// Ctrl+Break and the console window closed. The handler reads only fixed
// memory, so the paths live in a small table of slots.

// Reserves a slot for path; -1 with the reason when the path is too long or
// every slot is taken.
int removeOnInterrupt(const QString& path, QString* reason);
// Frees a slot reserved above.
void keepOnInterrupt(int slot);
// Installs the handler (once per program).
void installInterruptRemoval();

// Holds interrupts back for as long as it lives (files being put in place
// together must not be stopped half-way): an interrupt that arrives meanwhile
// takes effect when it ends. On Windows, where the console's handler runs on
// a thread of its own, the handler waits for it to end.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// For the platform's handler: removes every file of the table; safe inside a
// signal handler.
void removeInterruptedFiles();

} // namespace vorda::files
