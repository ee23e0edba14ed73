// Loads the module library at run time and drives its exports in the host
// application's order: DBSyncXE, SetEmpresa (when asked), the report export,
// LibExit. What an export throws is printed and ends the program with status 1
// (after LibExit). The module settings beside the connection file are used,
// as by the other programs.

#include "command_line.h"
#include "module/exports.h"
#include "session/connection_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

// The module beside the program in the build tree (bin/../lib), else the
// loader's search path.
Library loadModule() {
    const QString besideProgram = QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())
                                      .filePath(QStringLiteral("../lib/libvorda_camara.so"));
    const QByteArray path =
        QFileInfo::exists(besideProgram) ? QFile::encodeName(besideProgram) : QByteArray("libvorda_camara.so");
    Library library(dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL));
    if (!library) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    return library;
}

template <typename Proc>
Proc exportOf(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string("the module does not export ") + name);
    return reinterpret_cast<Proc>(symbol);
}

// A modeless report window lives in the module's application object; the
// host keeps its loop running until no window of it is visible any more.
void runUntilWindowsClosed() {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return;
        QApplication::quit();
    });
    poll.start(100);
    QApplication::exec();
}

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
        const Library library = loadModule();

        const auto dbSync = exportOf<DBSyncXEProc>(library.get(), "DBSyncXE");
        const auto setEmpresa = exportOf<SetEmpresaProc>(library.get(), "SetEmpresa");
        const auto report = exportOf<ReportExportProc>(library.get(), "Ex_F_RMapeamentoCamaraResfriamento2");
        const auto libExit = exportOf<LibExitProc>(library.get(), "LibExit");

        // An exception of the module is handled while the module is loaded:
        // its type lives there.
        int status = 0;
        try {
            dbSync(0, 0, connectionText.constData());
            if (options->company) setEmpresa(*options->company);
            report(0, options->modeless ? 0 : 1);
            if (options->modeless) runUntilWindowsClosed();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vorda-host: %s\n", error.what());
            status = 1;
        }
        libExit();
        return status;
    } catch (const vorda::tools::UsageError& error) {
        std::fputs(qPrintable(line.errorText(QString::fromUtf8(error.what()))), stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorda-host: %s\n", error.what());
    }
    return 1;
}
