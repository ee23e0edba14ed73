#pragma once

#include "data/result_set.h"

#include <QSet>

struct sqlite3_stmt;

namespace vorda::data::embedded {

// The driver's description of a result column from its declared Oracle type:
// NUMBER(p,s) as Bcd within 18 digits and 4 decimals, else FmtBcd; DATE as
// DateTime; VARCHAR2(n) as String of n; BLOB as Blob. A column without a
// declared type (an expression) is typed later from its values.
ColumnInfo describeDeclaredColumn(const QString& name, const char* declaredType);

// A stored value as the result set holds it, for a column of that type.
QVariant readValue(sqlite3_stmt* stmt, int column, const ColumnInfo& info);

// Types an expression column from the values it returned: whole numbers as
// Integer, other numbers as Double, text as String, bytes as Blob.
void typeExpressionColumn(ResultSet& result, int column);

} // namespace vorda::data::embedded
