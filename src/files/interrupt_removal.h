#pragma once

#include <QString>

namespace vorda::files {

// The files that SIGINT and SIGTERM remove before the program ends. The
// signal handler reads only fixed memory, so the paths live in a small table
// of slots.

// Reserves a slot for path; -1 with the reason when the path is too long or
// every slot is taken.
int removeOnInterrupt(const QString& path, QString* reason);
// Frees a slot reserved above.
void keepOnInterrupt(int slot);
// Installs the SIGINT and SIGTERM handlers (once per program).
void installInterruptRemoval();

// Holds SIGINT and SIGTERM back for as long as it lives (files being put in
// place together must not be stopped half-way): a signal that arrives
// meanwhile takes effect when it ends.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

} // namespace vorda::files
