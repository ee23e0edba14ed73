#pragma once

#include "data/param.h"
#include "data/result_set.h"

namespace vorda::data {

// An open database session of one driver. Statements arrive exactly as the
// module wrote them; each runs and commits on its own.
class Backend {
public:
    virtual ~Backend() = default;
    // Runs one statement (or PL/SQL block) with its parameters bound by name.
    // Returns the rows when the statement yields any, else an empty result.
    // Throws DatabaseError with the database's message.
    virtual ResultSet run(const QString& sql, const QVector<Param>& params) = 0;
};

} // namespace vorda::data
