#pragma once

#include "data/backend.h"

#include <memory>

namespace vorda::data::embedded {

// Opens a session of the embedded Oracle-compatible engine on the SQLite file
// at path (relative to the working directory), checking the account.
// Throws DatabaseError ("ORA-01017: ...") on a wrong user name or password.
std::unique_ptr<Backend> openEmbeddedBackend(const QString& path, const QString& user, const QString& password);

} // namespace vorda::data::embedded
