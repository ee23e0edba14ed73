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

} // namespace vorda::files
