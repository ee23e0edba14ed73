// The default names of the files a report is printed to.
#include "report/default_files.h"

#include <QStandardPaths>

namespace vorda::report {
namespace {

QString inDocuments(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name;
}

} // namespace

QString defaultReportFileName() { return inDocuments(QStringLiteral("Report.pdf")); }
QString defaultArchiveFileName() { return inDocuments(QStringLiteral("ReportArchive.raf")); }

} // namespace vorda::report
