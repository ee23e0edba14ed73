#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vorda::sqltool {

// Splits a script into statements at the lines that hold only "/" (blanks
// around it allowed). Each statement keeps its lines as written; statements
// made only of blank lines are dropped.
QVector<QStringList> splitStatements(const QString& script);

} // namespace vorda::sqltool
