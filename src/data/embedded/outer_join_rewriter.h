#pragma once

#include "data/embedded/sql_tree.h"

namespace vorda::data::embedded {

// Turns Oracle's "(+)" outer joins into LEFT JOINs, in every query block of
// the statement: the required tables stay first, comma-joined, so SQLite's
// planner can still order them freely; each optional table (or inline view)
// follows as LEFT JOIN with its marked conditions as ON clause. Throws Oracle's
// errors for the forms Oracle rejects (a mark under OR, two outer tables in
// one condition, a mark mixed with ANSI joins).
void rewriteOuterJoins(NodeList& nodes);

} // namespace vorda::data::embedded
