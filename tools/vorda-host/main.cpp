// Loads the module library at run time and drives its exports in the host
// application's order: DBSyncXE, SetEmpresa (when asked), the report export,
// LibExit. What an export throws is printed and ends the program with status 1
// (after LibExit). The module settings beside the connection file are used,
// as by the other programs.

#include "command_line.h"
#include "console_output.h"
#include "message_loop.h"
#include "module_call.h"
#include "module/exports.h"
#include "module_library.h"
#include "session/connection_file.h"

#include <QFile>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct Options {
    QString connectionFile;
    std::optional<double> company;
    bool modeless = false;
};

const QCommandLineOption kConnection(
    QStringLiteral("connection-file"),
    QStringLiteral("The connection text the host passes to DBSyncXE: NAME=VALUE lines with\n"
                   "SERVER NAME, USER NAME, PASSWORD and DEFAULT COMPANY (vorda-demo-db writes\n"
                   "one as FILE.conn). The module settings F.ini beside F.conn are used unless\n"
                   "VORDA_SETTINGS names a settings file."),
    QStringLiteral("F"));
const QCommandLineOption kCompany(QStringLiteral("company"),
                                  QStringLiteral("Calls SetEmpresa with N after connecting, as the host does when\n"
                                                 "its current company changes."),
                                  QStringLiteral("N"));
const QCommandLineOption kModeless(QStringLiteral("modeless"),
                                   QStringLiteral("Opens the report window modeless; the program ends when it is\n"
                                                  "closed. Default: modal, after the server clock check."));

vorda::tools::CommandLine commandLine() {
    vorda::tools::CommandLine line(
        QStringLiteral("vorda-host"), QStringLiteral("--connection-file F [--company N] [--modeless]"),
        QStringLiteral("Loads the chill-chamber report module and calls its exports in the host\n"
                       "application's order: DBSyncXE, SetEmpresa (with --company), the report\n"
                       "window, LibExit. On a machine without a display, run it under xvfb-run."),
        {QStringLiteral("vorda-host --connection-file demo/vorda-demo.db.conn"),
         QStringLiteral("vorda-host --connection-file demo/vorda-demo.db.conn --company 2 --modeless")});
    for (const QCommandLineOption& option : {kConnection, kCompany, kModeless}) line.addOption(option);
    return line;
}

// Nothing when the usage was asked for and printed.
std::optional<Options> parseOptions(vorda::tools::CommandLine& line, int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!line.parse(arguments)) return std::nullopt;
    Options options;
    options.connectionFile = line.required(kConnection);
    if (line.isSet(kCompany)) options.company = line.number(kCompany);
    options.modeless = line.isSet(kModeless);
    return options;
}

// The bytes as they are: the module reads the text in its own code page.
QByteArray readConnectionText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

} // namespace

int main(int argc, char** argv) {
    vorda::tools::CommandLine line = commandLine();
    try {
        const std::optional<Options> options = parseOptions(line, argc, argv);
        if (!options) return 0;
        const QByteArray connectionText = readConnectionText(options->connectionFile);
        vorda::session::useSettingsBeside(options->connectionFile);
        const vorda::host::ModuleLibrary library(vorda::host::ModuleLibrary::defaultPath());

        const auto dbSync = library.exportOf<DBSyncXEProc>("DBSyncXE");
        const auto setEmpresa = library.exportOf<SetEmpresaProc>("SetEmpresa");
        const auto report = library.exportOf<ReportExportProc>("Ex_F_RMapeamentoCamaraResfriamento2");
        const auto libExit = library.exportOf<LibExitProc>("LibExit");

        // An exception of the module is handled while the module is loaded:
        // its type lives there.
        int status = 0;
        try {
            vorda::host::callModule([&] { dbSync(0, 0, connectionText.constData()); });
            if (options->company) vorda::host::callModule([&] { setEmpresa(*options->company); });
            vorda::host::callModule([&] { report(0, options->modeless ? 0 : 1); });
            if (options->modeless) vorda::host::runUntilWindowsClosed();
        } catch (const std::exception& error) {
            vorda::tools::printError(line.program(), vorda::tools::whatText(error));
            status = 1;
        }
        vorda::host::callModule([&] { libExit(); });
        return status;
    } catch (const vorda::tools::UsageError& error) {
        vorda::tools::writeText(stderr, line.errorText(vorda::tools::whatText(error)));
    } catch (const std::exception& error) {
        vorda::tools::printError(line.program(), vorda::tools::whatText(error));
    }
    return 1;
}
