#pragma once

#include <QString>

#include <cstdio>
#include <exception>

namespace vorda::tools {

// Writes text to standard output or error so that its reader sees it as it is
// meant: in the locale's encoding in a file or a pipe, and on a Windows
// console as wide characters (the console's code page is not the ANSI one
// that local 8-bit text uses, and accents would come out wrong).
void writeText(std::FILE* stream, const QString& text);

// "program: message" on a line of its own on standard error.
void printError(const QString& program, const QString& message);

// The text of an exception; ours carry UTF-8.
QString whatText(const std::exception& error);

// Whether the stream is shown on a terminal or console (progress is drawn only there).
bool isTerminal(std::FILE* stream);

} // namespace vorda::tools
