// The kinds of file a report is printed to and their default names.
#include "report/output/file_kind.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorda::report {

namespace {

QString& lastWrittenFile() {
    static QString name;
    return name;
}

QString inDocuments(const QString& name) {
    // The folder may not exist yet (a new account without a desktop session):
    // made here, as the platform would, so the proposed name can be written.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace

FileKind fileKindOf(const QString& fileName) {
    for (FileKind kind : {FileKind::Archive, FileKind::Spreadsheet})
        if (fileName.endsWith(fileEnding(kind), Qt::CaseInsensitive)) return kind;
    return FileKind::Pdf;
}

QString fileEnding(FileKind kind) {
    switch (kind) {
    case FileKind::Archive: return QStringLiteral(".raf");
    case FileKind::Spreadsheet: return QStringLiteral(".xlsx");
    case FileKind::Pdf: break;
    }
    return QStringLiteral(".pdf");
}

QString defaultFileName(FileKind kind) {
    switch (kind) {
    case FileKind::Archive: return inDocuments(QStringLiteral("ReportArchive.raf"));
    case FileKind::Spreadsheet: return inDocuments(QStringLiteral("Report.xlsx"));
    case FileKind::Pdf: break;
    }
    return inDocuments(QStringLiteral("Report.pdf"));
}

QString proposedFileName() {
    // A folder removed since then is not proposed again.
    const QString& last = lastWrittenFile();
    return !last.isEmpty() && QFileInfo(last).absoluteDir().exists() ? last : defaultFileName(FileKind::Pdf);
}

void rememberWrittenFile(const QString& fileName) { lastWrittenFile() = fileName; }

} // namespace vorda::report
