#pragma once

#include "data/embedded/sql_expression.h"
#include "data/embedded/sql_tree.h"

namespace vorda::data::embedded {

// Reads a statement tree into a clause of keywords and expressions:
// operators by precedence ("||", "+" and "-" below "*" and "/", signs above
// both), literals, parameters, names, function and host-routine calls with
// their arguments, CASE, and parenthesised groups as clauses of their own.
// Throws DatabaseError with Oracle's message for a missing operand, CASE
// without END, a misplaced outer-join mark, a stray ";", an unknown host
// routine, NVL or DECODE with the wrong number of arguments, and ORA-00036
// for a statement nested deeper than kMaxNesting or a run of operators of
// more than kMaxOperands operands.
SqlExpression parseStatement(const NodeList& nodes);

} // namespace vorda::data::embedded
