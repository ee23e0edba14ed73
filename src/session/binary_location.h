#pragma once

#include <QString>

namespace vorda::session {

// The running process's executable file (the host program, when the module
// is loaded into a host), as an absolute path.
QString processExecutablePath();

// The file of the binary that holds the code at address: the module library
// when a host loaded it, the program itself when the code is linked into it.
// Empty when the system cannot tell.
QString binaryPathOf(const void* address);

} // namespace vorda::session
