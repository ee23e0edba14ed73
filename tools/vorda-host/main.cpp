// Loads the module library at run time and drives its exports in the host
// application's order: DBSyncXE, SetEmpresa (when asked), the report export,
// LibExit. What an export throws is printed and ends the program with status 1
// (after LibExit).

#include "module/exports.h"

#include <QApplication>
#include <QCommandLineParser>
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
            if (options.company) setEmpresa(*options.company);
            report(0, options.modeless ? 0 : 1);
            if (options.modeless) runUntilWindowsClosed();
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
