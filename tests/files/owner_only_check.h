#pragma once

#include <QString>

#include <optional>

namespace vorda::test {

// Whether the file at path can be read by its owner (the current user) and by
// nobody else: mode 0600 on POSIX; on Windows a protected access list whose
// only entry allows the current user.
bool onlyOwnerHasAccess(const QString& path);

// Why onlyOwnerHasAccess cannot be checked here, if so: Wine keeps no access
// lists on files (it reports one made up from the Unix mode).
std::optional<QString> ownerOnlyCannotBeChecked();

} // namespace vorda::test
