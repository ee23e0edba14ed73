#pragma once

#include <QString>

namespace vorda::report {

// The kinds of file a report is printed to, told apart by the name's ending
// (any ending but ".raf" and ".xlsx" is a PDF).
enum class FileKind { Pdf, Archive, Spreadsheet };

FileKind fileKindOf(const QString& fileName);
QString fileEnding(FileKind kind);  // ".pdf", ".raf", ".xlsx"

// Where a report printed to a file goes unless the user says otherwise: the
// user's documents folder ("Report.pdf", "ReportArchive.raf", "Report.xlsx").
QString defaultFileName(FileKind kind);

// The name printing to a file proposes: the file a print to file wrote last
// in this session (while its folder exists), else the default PDF.
QString proposedFileName();
// A print to file has written this file.
void rememberWrittenFile(const QString& fileName);

} // namespace vorda::report
