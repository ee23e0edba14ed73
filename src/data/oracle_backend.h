#pragma once

#include "data/backend.h"

#include <memory>

namespace vorda::data {

// Oracle through Qt's QOCI driver; statements go to the server unchanged.
// Throws DatabaseError when the driver is missing or the logon fails.
std::unique_ptr<Backend> openOracleBackend(const QString& connectString, const QString& user,
                                           const QString& password);

} // namespace vorda::data
