// vorda-demo-db: writes a realistic, deterministic demo database for the
// chill-chamber report, with the connection text and module settings beside it.

#include "command_line.h"
#include "demo_database.h"
#include "files/kept_file.h"
#include "files/write_error.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // SIGINT or SIGTERM while the files are written leaves no temporary file.
    vorda::files::KeptFile::removeKeptFilesOnInterrupt();
    try {
        const auto options = vorda::demo::parseDemoOptions(QCoreApplication::arguments().mid(1));
        if (!options) return 0;
        if (!options->force)
            vorda::tools::refuseForeignFile(options->out, QByteArrayLiteral("SQLite format 3\0"),
                                            QStringLiteral("a database"));
        const auto files = vorda::demo::writeDemoDatabase(*options);
        std::printf("%s\n%s\n%s\n", qPrintable(files.database), qPrintable(files.connectionFile),
                    qPrintable(files.settingsFile));
        return 0;
    } catch (const vorda::tools::UsageError& e) {
        std::fputs(qPrintable(vorda::demo::demoUsageError(QString::fromUtf8(e.what()))), stderr);
    } catch (const vorda::files::WriteError& e) {
        std::fprintf(stderr, "vorda-demo-db: cannot write %s: %s\n", qPrintable(e.target()), qPrintable(e.reason()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorda-demo-db: %s\n", qPrintable(QString::fromUtf8(e.what())));
    }
    return 1;
}
