// vorda-preview: opens a report archive (written by printing to a ".raf"
// file or by vorda-mapeamento --archive) in the report's preview window.

#include "command_line.h"
#include "console_output.h"
#include "display.h"
#include "forms/event_guard.h"
#include "forms/preview/preview_window.h"
#include "forms/qt_translations.h"
#include "report/application_arguments.h"
#include "report/layout/document.h"
#include "report/output/report_archive.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <optional>

namespace {

// Its users start it from their desktop: it speaks Portuguese, as the preview does.
vorda::tools::CommandLine commandLine() {
    vorda::tools::CommandLine line(
        QStringLiteral("vorda-preview"), QStringLiteral("ARQUIVO.raf"),
        QStringLiteral("Abre um arquivo de relatório na janela de visualização: as páginas como\n"
                       "foram geradas, com paginação, zoom, busca de texto, o sumário e a\n"
                       "impressão. Esses arquivos são gravados ao imprimir em um arquivo terminado\n"
                       "em \".raf\" ou por vorda-mapeamento --archive. Em uma máquina sem tela, use\n"
                       "xvfb-run. Um arquivo que não pode ser lido encerra o programa com status 1,\n"
                       "dizendo por quê na saída de erros e, onde há tela, em uma caixa de mensagem."),
        {QStringLiteral("vorda-preview mapeamento.raf")}, vorda::tools::Language::Portuguese);
    line.addPositional(QStringLiteral("ARQUIVO.raf"));
    return line;
}

// The archive named; nothing when the usage was asked for and printed.
std::optional<QString> parseArchiveName(const QStringList& arguments) {
    vorda::tools::CommandLine line = commandLine();
    if (!line.parse(arguments)) return std::nullopt;
    if (line.positionalArguments().isEmpty())
        throw vorda::tools::UsageError("falta o arquivo de relatório ARQUIVO.raf a abrir");
    return line.positionalArguments().constFirst();
}

// Whether a person sees the program's windows: not on Qt's offscreen or
// minimal platform, nor without an application object that has windows.
bool windowsAreSeen() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// What went wrong, on the terminal and, where the program's windows are seen,
// in a message box too: started from a desktop, it has no terminal to read.
int refuse(const QString& terminalText, const QString& boxText) {
    vorda::tools::writeText(stderr, terminalText);
    if (windowsAreSeen()) vorda::forms::showErrorBox(nullptr, boxText);
    return 1;
}

int refuse(const QString& message) {
    return refuse(QStringLiteral("%1: %2\n").arg(commandLine().program(), message), message);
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
    // Without a display the usage and the errors still reach the terminal.
    vorda::report::ApplicationArguments applicationArguments(argc, argv, vorda::report::ApplicationUse::Windows);
    const bool windows = vorda::tools::windowsCanOpen(argc, argv);
    const std::unique_ptr<QCoreApplication> app =
        windows ? std::make_unique<QApplication>(applicationArguments.argc(), applicationArguments.argv())
                : std::make_unique<QCoreApplication>(applicationArguments.argc(), applicationArguments.argv());
    vorda::forms::installQtTranslations();  // QCommandLineParser's errors too

    std::optional<QString> fileName;
    try {
        fileName = parseArchiveName(arguments);
    } catch (const vorda::tools::UsageError& e) {
        const QString message = vorda::tools::whatText(e);
        return refuse(commandLine().errorText(message), message + QLatin1Char('\n') + commandLine().usageLine());
    }
    if (!fileName) return 0;
    if (!windows) return refuse(QStringLiteral("não há tela onde mostrar o relatório; em uma máquina sem tela, use xvfb-run"));
    try {
        return show(*fileName);
    } catch (const vorda::Error& e) {
        return refuse(e.message());
    } catch (const std::exception& e) {
        return refuse(vorda::tools::whatText(e));
    }
}
