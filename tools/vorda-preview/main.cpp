// vorda-preview: opens a report archive (written by printing to a ".raf"
// file or by vorda-mapeamento --archive) in the report's preview window.

#include "command_line.h"
#include "forms/preview/preview_window.h"
#include "forms/qt_translations.h"
#include "report/document.h"
#include "report/report_archive.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

vorda::tools::CommandLine commandLine() {
    return vorda::tools::CommandLine(
        QStringLiteral("vorda-preview"), QStringLiteral("FILE.raf"),
        QStringLiteral("Opens a report archive in the preview window: the pages as they were\n"
                       "made, with paging, zoom, text search, the outline and printing. Archives\n"
                       "are written by printing to a file ending \".raf\" or by\n"
                       "vorda-mapeamento --archive. On a machine without a display, run it under\n"
                       "xvfb-run. An archive that cannot be read ends it with status 1."),
        {QStringLiteral("vorda-preview mapeamento.raf")});
}

// The archive named; nothing when the usage was asked for and printed.
std::optional<QString> parseArchiveName(const QStringList& arguments) {
    // The shared parser takes options only: the archive's name is set apart first.
    QStringList options;
    QStringList names;
    for (const QString& argument : arguments)
        (argument.startsWith(QLatin1Char('-')) && argument.size() > 1 ? options : names) << argument;
    vorda::tools::CommandLine line = commandLine();
    if (!line.parse(options)) return std::nullopt;
    if (names.isEmpty()) throw vorda::tools::UsageError("a report archive FILE.raf is required");
    if (names.size() > 1)
        throw vorda::tools::UsageError(QStringLiteral("unexpected argument '%1'").arg(names.at(1)).toStdString());
    return names.constFirst();
}

int show(const QString& fileName) {
    const std::shared_ptr<const vorda::report::Document> document = vorda::report::readReportArchive(fileName);
    vorda::forms::TCF_Preview7 preview;
    preview.setWindowTitle(QStringLiteral("%1 - %2").arg(preview.windowTitle(), QFileInfo(fileName).fileName()));
    preview.ppViewer1->receiveDocument(document);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    try {
        const std::optional<QString> fileName = parseArchiveName(arguments);
        if (!fileName) return 0;
        QApplication app(argc, argv);
        vorda::forms::installQtTranslations();
        return show(*fileName);
    } catch (const vorda::tools::UsageError& e) {
        std::fputs(qPrintable(commandLine().errorText(QString::fromUtf8(e.what()))), stderr);
    } catch (const vorda::Error& e) {
        std::fprintf(stderr, "vorda-preview: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorda-preview: %s\n", qPrintable(QString::fromUtf8(e.what())));
    }
    return 1;
}
