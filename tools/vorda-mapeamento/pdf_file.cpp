/*
 * Writes a report document as a PDF into a hidden temporary file beside the target, then renames
 * that file over the target. A failure at any step becomes a std::runtime_error whose text names
 * the path, and the temporary file is removed unless the rename succeeded.
 */
#include "pdf_file.h"

#include "report/pdf_output.h"
#include "report/report_error.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vorda::mapeamento {

void writePdfFile(const report::Document& document, const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: it is a folder").arg(path)));

    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, temporary.errorString())));
    // Closed so report::writePdf can open the file by name; the object still owns the file and
    // deletes it on any throw below.
    temporary.close();

    try {
        report::writePdf(document, temporary.fileName());
    } catch (const report::ReportError& e) {
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, e.message())));
    }
    // QTemporaryFile creates its file private to the user; a report is an ordinary document.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))));
    temporary.setAutoRemove(false);
}

} // namespace vorda::mapeamento
