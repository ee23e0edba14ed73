// vorda-demo-db: writes a realistic, deterministic demo database for the
// chill-chamber report, with the connection text and module settings beside it.

#include "demo_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        std::puts(vorda::demo::kDemoUsage);
        return 0;
    }
    try {
        const auto options = vorda::demo::parseDemoOptions(arguments);
        const auto files = vorda::demo::writeDemoDatabase(options);
        std::printf("%s\n%s\n%s\n", qPrintable(files.database), qPrintable(files.connectionFile),
                    qPrintable(files.settingsFile));
        return 0;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vorda-demo-db: %s\n%s\n", e.what(), vorda::demo::kDemoUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorda-demo-db: %s\n", e.what());
    }
    return 1;
}
