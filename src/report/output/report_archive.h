#pragma once

#include "report/output/page_source.h"
#include "report/report_error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vorda::report {

class Document;

// The report archive: the pages of a run kept in a file of our own
// (".raf"), which the preview opens again later with its outline, text
// search and printing as on the run. The byte layout, bounds and versioning
// are described in docs/report-archive.md.

// What every report archive starts with.
inline const QByteArray kReportArchiveMagic = QByteArrayLiteral("VORDARAF");
// The layout written, and the newest one read.
inline constexpr quint32 kReportArchiveVersion = 1;

// What a file holds, bounded so that a damaged or hostile file cannot make
// the reader allocate beyond them. The writer holds a document to the same
// limits (and the page's bounds of page_codec.h), so that it never writes a
// file its reader refuses.
inline constexpr int kArchiveMaxNameLength = 1'000;  // characters; a longer name is cut
inline constexpr quint32 kArchiveMaxFonts = 1'000;
inline constexpr int kArchiveMaxFontFamilyLength = 256;  // characters
inline constexpr double kArchiveMaxFontSize = 1'000.0;  // points, above 0
inline constexpr quint32 kArchiveMaxPages = 100'000;
inline constexpr quint32 kArchiveMaxOutline = 1'000'000;  // entries
inline constexpr int kArchiveMaxOutlineLevel = 64;
inline constexpr int kArchiveMaxCaptionLength = 1'000;  // characters of an outline entry; a longer one is cut
inline constexpr quint32 kArchiveMaxPictures = 1'000;
inline constexpr quint32 kArchiveMaxPictureBytes = 16u << 20;
inline constexpr int kArchiveMaxPictureSide = 8'192;  // pixels
inline constexpr qint64 kArchiveMaxPicturePixels = qint64(64) << 20;  // all pictures together
inline constexpr quint32 kArchiveMaxPageBytes = 16u << 20;
inline constexpr qint64 kArchiveMaxTotalPageBytes = qint64(1) << 30;

// Writes every page of `document` (a complete run: its page count filled in)
// to `fileName` as a kept file: written beside it and put in its place only
// when complete, so any failure (FileWriteError) leaves an earlier file as it
// was. A document beyond the bounds above is refused with FileWriteError,
// saying which font, outline entry or page, before the file is put in place.
void writeReportArchive(const Document& document, const PageSource& pages, const QString& fileName);
// The pages of a complete document in memory.
void writeReportArchive(const Document& document, const QString& fileName);

// A report archive that cannot be read; the message names the file and why.
class ArchiveReadError : public ReportError {
public:
    enum Reason { Unreadable = 1, NotAnArchive, NewerVersion, Damaged };
    ArchiveReadError(Reason reason, const QString& message) : ReportError(message, reason) {}
    Reason reason() const { return Reason(code()); }
};

// Reads an archive into a complete document, ready for the viewer. Trusts
// nothing in the file: a file that is not an archive, of a newer layout,
// truncated, corrupt or beyond the bounds gives ArchiveReadError.
std::shared_ptr<Document> readReportArchive(const QString& fileName);

} // namespace vorda::report
