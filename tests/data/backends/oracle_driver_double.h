#pragma once

#include <QChar>

namespace vorda::data::test {

// Registers, under the driver name "QOCI", a Qt SQL driver that hands over
// records and errors the way Qt's Oracle driver does, so that the module's
// Oracle backend runs unchanged against it. Statements run on the embedded
// engine: the connect string is the path of an embedded database file.
// Registering twice does nothing more.
void registerOracleDriverDouble();

// The session's NLS decimal character, with which the double writes NUMBER
// values when a query asks for them as text (QSql::HighPrecision), as Oracle
// does after the host's national settings have been applied.
void setOracleDoubleDecimalCharacter(QChar character);

} // namespace vorda::data::test
