#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How the window's two lists of codes reach the report's queries: chamber
// codes under IN-list key 1, destination codes under key 3 (both on
// Global_Library's connection, where the queries run right after).
namespace vorda::camara {

inline constexpr std::int32_t kChaveCamara = 1;
inline constexpr std::int32_t kChaveProcedencia = 3;

// A line that is empty once blanks (and control characters) are trimmed off.
bool isBlankLine(const QString& line);

// A chamber line as a 32-bit integer: blanks before the digits are accepted,
// anything after them is not. Throws std::invalid_argument
// "'<line>' is not a valid integer value".
std::int32_t chamberCode(const QString& line);

// Rewrites key 1 with the chamber codes of the non-blank lines, in order. A
// bad line stops it with the conversion error, after the lines above it.
void writeChamberCodes(const QStringList& lines);

// The destination filter of a run: its switch and its header caption.
struct DestinationFilter {
    qint16 filtrarProcedencia = 0;
    QString listaProcedenciaFiltro;
};

// Rewrites key 3 with the non-blank lines as typed (untrimmed), in order, and
// returns the filter they make: on when any line was written, the lines joined
// by ", ", or "<Todas>" when there was none.
DestinationFilter writeDestinationCodes(const QStringList& lines);

} // namespace vorda::camara
