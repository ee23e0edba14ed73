// The default names of the files a report is printed to.
#include "report/output/default_files.h"

#include <QDir>
#include <QStandardPaths>

namespace vorda::report {
namespace {

QString inDocuments(const QString& name) {
    // The folder may not exist yet (a new account without a desktop session):
    // made here, as the platform would, so the proposed name can be written.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString defaultReportFileName() { return inDocuments(QStringLiteral("Report.pdf")); }
QString defaultArchiveFileName() { return inDocuments(QStringLiteral("ReportArchive.raf")); }

} // namespace vorda::report
