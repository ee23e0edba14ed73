// The tests' CUPS server for checks outside the suites (the Windows build's
// programs printing under Wine, which hands its printers to CUPS):
//   vorda-test-cups-server QUEUE
// starts the server with QUEUE as its default queue, prints the server's
// socket (for CUPS_SERVER) and its spool folder on two lines, and runs until
// its standard input closes, so it ends with whatever started it.
#include "cups_server.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: vorda-test-cups-server QUEUE\n", stderr);
        return 2;
    }
    vorda::test::CupsServer server;
    if (!server.running()) {
        std::fprintf(stderr, "vorda-test-cups-server: %s\n", qPrintable(server.error()));
        return 1;
    }
    const QString failed = server.addQueue(QString::fromLocal8Bit(argv[1]), true);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "vorda-test-cups-server: %s\n", qPrintable(failed));
        return 1;
    }
    std::printf("%s\n%s\n", qPrintable(server.socketPath()), qPrintable(server.spoolFolder()));
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
