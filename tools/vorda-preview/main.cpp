// vorda-preview: opens a report archive (written by printing to a ".raf"
// file or by vorda-mapeamento --archive) in the report's preview window.

#include "command_line.h"
#include "console_output.h"
#include "forms/event_guard.h"
#include "forms/preview/preview_window.h"
#include "forms/qt_translations.h"
#include "report/application_arguments.h"
#include "report/layout/document.h"
#include "report/output/report_archive.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

vorda::tools::CommandLine commandLine() {
    vorda::tools::CommandLine line(
        QStringLiteral("vorda-preview"), QStringLiteral("FILE.raf"),
        QStringLiteral("Opens a report archive in the preview window: the pages as they were\n"
                       "made, with paging, zoom, text search, the outline and printing. Archives\n"
                       "are written by printing to a file ending \".raf\" or by\n"
                       "vorda-mapeamento --archive. On a machine without a display, run it under\n"
                       "xvfb-run. An archive that cannot be read ends it with status 1, saying\n"
                       "why on standard error and, where its windows are seen, in a message box."),
        {QStringLiteral("vorda-preview mapeamento.raf")});
    line.addPositional(QStringLiteral("FILE.raf"));
    return line;
}

// The archive named; nothing when the usage was asked for and printed.
std::optional<QString> parseArchiveName(const QStringList& arguments) {
    vorda::tools::CommandLine line = commandLine();
    if (!line.parse(arguments)) return std::nullopt;
    if (line.positionalArguments().isEmpty()) throw vorda::tools::UsageError("a report archive FILE.raf is required");
    return line.positionalArguments().constFirst();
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

// Why the archive could not be opened, on the terminal and, where a person
// sees the program's windows (not on Qt's offscreen or minimal platform), in a
// message box too: started from a desktop, the program has no terminal to read.
int refuse(const QString& message) {
    vorda::tools::printError(commandLine().program(), message);
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        vorda::forms::showErrorBox(nullptr, message);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    std::optional<QString> fileName;
    try {
        fileName = parseArchiveName(arguments);
    } catch (const vorda::tools::UsageError& e) {
        vorda::tools::writeText(stderr, commandLine().errorText(vorda::tools::whatText(e)));
        return 1;
    }
    if (!fileName) return 0;
    vorda::report::ApplicationArguments applicationArguments(argc, argv, vorda::report::ApplicationUse::Windows);
    QApplication app(applicationArguments.argc(), applicationArguments.argv());
    vorda::forms::installQtTranslations();
    try {
        return show(*fileName);
    } catch (const vorda::Error& e) {
        return refuse(e.message());
    } catch (const std::exception& e) {
        return refuse(vorda::tools::whatText(e));
    }
}
