// Opening a report archive whose outline is as large as an archive may hold
// (1,000,000 entries, empty captions, one page): the wall time from reading
// the file until the viewer has painted, and the peak memory of the process,
// against the same archive with a one-entry outline. Each opening runs in a
// child process of its own, so its peak memory is its own. Prints a Markdown
// table.
//
//   bench_archive_outline [ENTRIES]

#include "report/layout/document.h"
#include "report/output/report_archive.h"
#include "report/viewer/viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeArchive(const QString& fileName, int entries) {
    vorda::report::Document document;
    document.addPage(QSizeF(210, 297));
    for (int i = 0; i < entries; ++i) document.addOutlineNode({QString(), 0, 0});
    vorda::report::writeReportArchive(document, fileName);
}

struct Opening {
    double ms = 0;
    long peakKb = 0;
};

// Opens the archive in a viewer in a child process, until the viewer has painted.
Opening openInChild(const QString& fileName) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(1);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        int argc = 1;
        char name[] = "bench";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        QElapsedTimer wall;
        wall.start();
        vorda::report::Viewer viewer;
        viewer.resize(1200, 900);
        viewer.receiveDocument(vorda::report::readReportArchive(fileName));
        viewer.show();
        viewer.repaint();
        QApplication::processEvents();
        const double ms = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        if (write(pipeFds[1], &ms, sizeof ms) != sizeof ms) _exit(1);
        _exit(0);
    }
    close(pipeFds[1]);
    Opening opening;
    if (read(pipeFds[0], &opening.ms, sizeof opening.ms) != sizeof opening.ms) std::exit(1);
    close(pipeFds[0]);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
    opening.peakKb = usage.ru_maxrss;
    return opening;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int entries = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.raf"));
    const QString small = dir.filePath(QStringLiteral("small.raf"));
    {
        QCoreApplication app(argc, argv);
        writeArchive(large, entries);
        writeArchive(small, 1);
    }
    const Opening withLarge = openInChild(large);
    const Opening withSmall = openInChild(small);
    const double fileMb = static_cast<double>(QFileInfo(large).size()) / (1 << 20);
    const double outlineMb = static_cast<double>(withLarge.peakKb - withSmall.peakKb) / 1024;
    std::printf("| outline entries | file | open and paint | peak RSS | of which the outline | outline / file |\n"
                "|---|---|---|---|---|---|\n");
    std::printf("| 1 | %.2f MB | %.0f ms | %.0f MB | | |\n", static_cast<double>(QFileInfo(small).size()) / (1 << 20),
                withSmall.ms, static_cast<double>(withSmall.peakKb) / 1024);
    std::printf("| %d | %.1f MB | %.0f ms | %.0f MB | %.0f MB | %.1f |\n", entries, fileMb, withLarge.ms,
                static_cast<double>(withLarge.peakKb) / 1024, outlineMb, outlineMb / fileMb);
    return 0;
}
