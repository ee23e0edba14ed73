#pragma once

#include "data/result_set.h"

#include <QString>

namespace vorda::sqltool {

// A value as vorda-sql prints it: null empty, dates as YYYY-MM-DD HH:MM:SS,
// numbers in their shortest exact form, blobs in hexadecimal.
QString valueText(const QVariant& value);

// A header line of the column names and one line per row, tab-separated,
// and a blank line after them.
QString resultText(const data::ResultSet& result);

} // namespace vorda::sqltool
