// vorda-demo-db: writes a realistic, deterministic demo database for the
// chill-chamber report, with the connection text and module settings beside it.

#include "command_line.h"
#include "console_output.h"
#include "demo_database.h"
#include "files/kept_file.h"
#include "files/write_error.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {
const QString kProgram = QStringLiteral("vorda-demo-db");
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An interrupt while the files are written leaves no temporary file.
    vorda::files::KeptFile::removeKeptFilesOnInterrupt();
    try {
        const auto options = vorda::demo::parseDemoOptions(QCoreApplication::arguments().mid(1));
        if (!options) return 0;
        if (!options->force)
            vorda::tools::refuseForeignFile(options->out, QByteArrayLiteral("SQLite format 3\0"),
                                            QStringLiteral("a database"));
        const auto files = vorda::demo::writeDemoDatabase(*options);
        vorda::tools::writeText(stdout, QStringList{files.database, files.connectionFile, files.settingsFile}
                                            .join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return 0;
    } catch (const vorda::tools::UsageError& e) {
        vorda::tools::writeText(stderr, vorda::demo::demoUsageError(vorda::tools::whatText(e)));
    } catch (const vorda::files::WriteError& e) {
        vorda::tools::printError(kProgram, QStringLiteral("cannot write %1: %2").arg(e.target(), e.reason()));
    } catch (const std::exception& e) {
        vorda::tools::printError(kProgram, vorda::tools::whatText(e));
    }
    return 1;
}
