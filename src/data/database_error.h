#pragma once

#include "data/error.h"

namespace vorda::data {

// Every failure of the data-access layer. A database's own error carries its
// ORA number as the code and the database's message ("ORA-00942: table or
// view does not exist") as the text, for Oracle and the embedded engine
// alike; the layer's own errors (a missing field, no provider) have code 0.
class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& message) : Error(message) {}
    DatabaseError(int oraCode, const QString& message) : Error(message, oraCode) {}
    int oraCode() const { return code(); }
};

} // namespace vorda::data
