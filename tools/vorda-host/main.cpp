// Loads the module library at run time and drives its exports in the host
// application's order: DBSyncXE, SetEmpresa (when asked), the report export,
// LibExit. What an export throws is printed and ends the program with status 1
// (after LibExit).

#include "message_loop.h"
#include "module/exports.h"
#include "module_library.h"

#include <QCommandLineParser>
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

Options parseOptions(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loads the chill-chamber report module and calls its exports."));
    const QCommandLineOption connection(QStringLiteral("connection-file"),
                                        QStringLiteral("Connection text (NAME=VALUE lines)."), QStringLiteral("F"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Calls SetEmpresa with N."),
                                     QStringLiteral("N"));
    const QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("Opens the report window modelessly."));
    parser.addOptions({connection, company, modeless});
    parser.addHelpOption();
    parser.process(arguments);

    Options options;
    options.connectionFile = parser.value(connection);
    if (options.connectionFile.isEmpty()) throw std::runtime_error("--connection-file is required");
    if (parser.isSet(company)) {
        bool ok = false;
        options.company = parser.value(company).toDouble(&ok);
        if (!ok) throw std::runtime_error("--company needs a number");
    }
    options.modeless = parser.isSet(modeless);
    return options;
}

QByteArray readConnectionText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseOptions(argc, argv);
        const QByteArray connectionText = readConnectionText(options.connectionFile);
        const vorda::host::ModuleLibrary library(vorda::host::ModuleLibrary::defaultPath());

        const auto dbSync = library.exportOf<DBSyncXEProc>("DBSyncXE");
        const auto setEmpresa = library.exportOf<SetEmpresaProc>("SetEmpresa");
        const auto report = library.exportOf<ReportExportProc>("Ex_F_RMapeamentoCamaraResfriamento2");
        const auto libExit = library.exportOf<LibExitProc>("LibExit");

        // An exception of the module is handled while the module is loaded:
        // its type lives there.
        int status = 0;
        try {
            dbSync(0, 0, connectionText.constData());
            if (options.company) setEmpresa(*options.company);
            report(0, options.modeless ? 0 : 1);
            if (options.modeless) vorda::host::runUntilWindowsClosed();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        libExit();
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
