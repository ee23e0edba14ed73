#pragma once

#include "bind_option.h"

#include <QStringList>
#include <QVector>

#include <cstdio>

namespace vorda::data {
class Connection;
}

namespace vorda::sqltool {

// Runs the statements in order on one connection, binding each named
// parameter a statement uses from bindings (names compared without regard
// to case), and writes the rows of each statement that returns any to out.
// The first failure throws: data::DatabaseError from the database,
// std::invalid_argument for a parameter without a binding.
void runScript(data::Connection& connection, const QVector<QStringList>& statements,
               const QVector<Binding>& bindings, std::FILE* out);

} // namespace vorda::sqltool
