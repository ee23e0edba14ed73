#pragma once

#include <QString>

namespace vorda::demo {

// Makes the existing file at path readable and writable by the current user
// only: mode 0600 on POSIX; on Windows an access list with a single entry,
// the current user, that inherits nothing from the folder. Throws
// std::runtime_error.
void restrictToOwner(const QString& path);

} // namespace vorda::demo
