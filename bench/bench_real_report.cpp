// The chill-chamber report end to end on demo days written by vorda-demo-db
// (line 1, 2,000, 20,000 and 100,000 carcasses by default):
//  - vorda-mapeamento itself, run as a user runs it: CPU time and peak memory
//    from the operating system (wait4);
//  - the same run in a process of its own through the same calls, counting
//    the chamber queries (opens of cds_lotes and cds_classificado);
//  - the preview: how long after the run starts the viewer has painted its
//    first page (offscreen platform), and the CPU time to the last page;
//  - the preview from the report window, as a user opens it: from the click
//    on "Visualiza" until page 1 is on screen, and the longest time the
//    window's event loop stood still until the last page; a second table
//    tells which work the longest stand-stills held;
//  - vorda-mapeamento to a report archive and to a spreadsheet: CPU time and
//    peak memory of each (a third table);
//  - vorda-mapeamento --print to a queue of a CUPS server of the bench's own
//    (the tests' server): the time until the job is in the queue, which the
//    program waits for, against the PDF run's, with the peak memory of both
//    and the pages the queue received (a fourth table).
// Every measurement is a child process of its own, so its peak memory is
// its own. Prints a Markdown table.
//
//   bench_real_report [CARCASSES...]

#include "data/client_data_set.h"
#include "demo_database.h"
#include "forms/date_box.h"
#include "forms/preview/preview_window.h"
#include "report/layout/document.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/viewer/viewer.h"
#include "reports/camara/chamber_report.h"
#include "reports/camara/parameter_form.h"
#include "session/connection_file.h"
#include "session/connection_text.h"
#include "session/global_library.h"

#include "cups_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDate kDay(2025, 3, 10);
constexpr double kLine = 1;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `body` in a child process; its standard output comes back as text.
struct ChildResult {
    std::string out;
    double cpu = 0;      // seconds, user + system
    double wall = 0;     // seconds, from the fork to the child's end
    long peakKb = 0;     // ru_maxrss
    int status = -1;
};

template <class Body>
ChildResult inChild(Body body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    std::fflush(stdout);  // or the child would write out the parent's buffered lines too
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDOUT_FILENO);
        int code = 0;
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench: %s\n", e.what());
            code = 1;
        }
        std::fflush(stdout);
        _exit(code);
    }
    close(pipeFds[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    result.wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKb = usage.ru_maxrss;
    return result;
}

// The session and the prepared report, as vorda-mapeamento sets them up.
struct Session {
    explicit Session(const QString& connectionFile) {
        vorda::session::useSettingsBeside(connectionFile);
        vorda::data::Connection& connection = *library.DBXConnection();
        vorda::session::ConnectionText(vorda::session::readTextFile(connectionFile)).applyTo(connection);
        connection.open();
        report = std::make_unique<vorda::camara::ChamberReport>();
        vorda::data::ClientDataSet& lines = *report->dataSources().cds_LinhaProducao;
        report->dataSources().openLinhaProducao();
        if (!lines.locate(QStringLiteral("ID_LINHA_PRODUCAO"), kLine)) throw std::runtime_error("no line 1");
        report->readEmissionSetting(lines.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
        report->prepareRun(kLine, kDay, {}, {});
    }
    vorda::session::TGlobal_Library library;
    std::unique_ptr<vorda::camara::ChamberReport> report;
};

int countOpens(vorda::camara::ChamberReport& report, int& lots, int& carcasses) {
    QObject::connect(report.dataSources().cds_lotes, &vorda::data::ClientDataSet::afterOpen, [&] { ++lots; });
    QObject::connect(report.dataSources().cds_classificado, &vorda::data::ClientDataSet::afterOpen,
                     [&] { ++carcasses; });
    return report.dataSources().cds_Relatorio->recordCount();
}

// The PDF through the same calls as vorda-mapeamento, counting the chamber queries.
void pdfRun(const QString& connectionFile, const QString& pdf) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    Session session(connectionFile);
    int lots = 0;
    int carcasses = 0;
    const int chamberRows = countOpens(*session.report, lots, carcasses);
    const int pages = session.report->ppRel().printToFile(pdf);
    std::printf("%d %d %d %d\n", pages, chamberRows, lots, carcasses);
}

// Stops the run once the first page has been painted, or goes on to the end.
class FirstPageClock : public vorda::report::ScreenDevice {
public:
    explicit FirstPageClock(vorda::report::Viewer& viewer) : viewer_(viewer) {}
    void generationStarted() override {
        wall_.start();
        viewer_.generationStarted();
    }
    void pageGenerated(vorda::report::Document& document, int pages) override {
        viewer_.pageGenerated(document, pages);  // shows and paints it
        if (firstPageMs < 0) {
            viewer_.repaint();
            firstPageMs = static_cast<double>(wall_.nsecsElapsed()) / 1e6;
        }
    }
    void generationEnded(std::shared_ptr<const vorda::report::Document> document) override {
        viewer_.generationEnded(document);
    }
    void waitingForData() override { viewer_.waitingForData(); }
    double firstPageMs = -1;

private:
    vorda::report::Viewer& viewer_;
    QElapsedTimer wall_;
};

void previewRun(const QString& connectionFile) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Session session(connectionFile);
    vorda::report::Viewer viewer;
    viewer.resize(1200, 900);
    viewer.show();
    FirstPageClock clock(viewer);
    session.report->ppRel().addScreenDevice(&clock);
    const double start = cpuSeconds();
    session.report->ppRel().PrintToDevices();
    std::printf("%.0f %.2f %d\n", clock.firstPageMs, cpuSeconds() - start, viewer.pageCount());
    session.report->ppRel().removeScreenDevice(&clock);
}

// Marks the moments of a preview run from the report window that a stand-still
// may contain: the end of the main query, of each chamber's queries, of the
// summary query, and the page texts completed at the end.
class RunMarks : public vorda::report::ScreenDevice {
public:
    RunMarks(vorda::camara::ChamberReport& report, const QElapsedTimer& wall) : report_(report), wall_(wall) {
        vorda::camara::ReportDataSources& sources = report.dataSources();
        QObject::connect(sources.cds_Relatorio, &vorda::data::ClientDataSet::afterOpen, [this] { mainQuery = now(); });
        QObject::connect(sources.cds_classificado, &vorda::data::ClientDataSet::afterOpen,
                         [this] { chambers.push_back(now()); });
        QObject::connect(sources.cds_Resumo, &vorda::data::ClientDataSet::afterOpen, [this] { summary = now(); });
        report_.ppRel().addScreenDevice(this);  // before the viewer: told of the end before it shows the pages
    }
    ~RunMarks() override { report_.ppRel().removeScreenDevice(this); }
    void generationStarted() override {}
    void pageGenerated(vorda::report::Document&, int) override { lastPage = now(); }
    void generationEnded(std::shared_ptr<const vorda::report::Document>) override { pagesCompleted = now(); }

    double mainQuery = -1, summary = -1, lastPage = -1, pagesCompleted = -1;
    std::vector<double> chambers;

private:
    double now() const { return static_cast<double>(wall_.nsecsElapsed()) / 1e6; }
    vorda::camara::ChamberReport& report_;
    const QElapsedTimer& wall_;
};

// The longest stand-still of each kind: a stand-still (from, to] is of the
// first kind in `kinds` whose moments it holds (a new chamber's page may also
// hold the summary query: it counts as the summary's); 0 for a kind none holds.
std::vector<double> longestOfEachKind(const std::vector<std::pair<double, double>>& stills,
                                      const std::vector<std::vector<double>>& kinds) {
    std::vector<double> longest(kinds.size(), 0.0);
    for (const auto& [from, to] : stills) {
        for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
            const auto& moments = kinds[kind];
            if (std::none_of(moments.begin(), moments.end(), [&](double at) { return at > from && at <= to; })) continue;
            longest[kind] = std::max(longest[kind], to - from);
            break;
        }
    }
    return longest;
}

// The report window on the day, its preview opened by a click; a timer that
// fires every 5 ms while the event loop runs tells how long it stood still.
// Prints click to page 1, the longest stand-still, then the longest one
// holding the main query, the first chamber's queries, another chamber's, the
// summary query, the page texts completed at the end; and how long that
// completion itself took.
void windowRun(const QString& connectionFile) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    vorda::session::useSettingsBeside(connectionFile);
    vorda::session::TGlobal_Library library;
    vorda::session::ConnectionText(vorda::session::readTextFile(connectionFile)).applyTo(*library.DBXConnection());
    library.DBXConnection()->open();
    vorda::camara::TF_RMapeamentoCamaraResfriamento2 window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    window.cxDateEditDataAbate->setDate(kDay);

    QElapsedTimer wall;
    RunMarks marks(window.chamberReport(), wall);
    double firstPageMs = -1;
    double lastTickMs = 0;
    std::vector<std::pair<double, double>> stills;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        stills.emplace_back(lastTickMs, now);
        lastTickMs = now;
        vorda::forms::TCF_Preview7* preview = vorda::forms::CF_Preview7;
        if (!preview) return;
        if (firstPageMs < 0 && preview->ppViewer1->absolutePageNo() >= 1) firstPageMs = now;
        if (preview->Executed) preview->B_Sair->click();
    });
    wall.start();
    ticker.start(5);
    window.B_Visualiza->click();

    double longest = 0;
    for (const auto& [from, to] : stills) longest = std::max(longest, to - from);
    const std::vector<double> laterChambers(marks.chambers.begin() + std::min<std::size_t>(1, marks.chambers.size()),
                                            marks.chambers.end());
    const std::vector<double> kinds = longestOfEachKind(
        stills, {{marks.mainQuery}, {marks.summary}, {marks.pagesCompleted},
                 {marks.chambers.empty() ? -1 : marks.chambers.front()}, laterChambers});
    std::printf("%.0f %.0f %.0f %.0f %.0f %.0f %.0f %.1f\n", firstPageMs, longest, kinds[0], kinds[3], kinds[4], kinds[1],
                kinds[2], marks.pagesCompleted - marks.lastPage);
}

} // namespace

// vorda-mapeamento to OUT with the output option given (--pdf, --archive, --xlsx), its output dropped.
ChildResult runTool(const QString& connectionFile, const char* option, const QString& out) {
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8();
    const QByteArray conn = connectionFile.toUtf8();
    const QByteArray file = out.toUtf8();
    return inChild([&] {
        int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        execl(VORDA_MAPEAMENTO_PROGRAM, "vorda-mapeamento", "--connection-file", conn.constData(), "--line", "1",
              "--date", date.constData(), option, file.constData(), static_cast<char*>(nullptr));
        throw std::runtime_error("cannot run vorda-mapeamento");
    });
}

struct OutputRow {
    int carcasses;
    std::string stillsFromWindow;
    ChildResult archive;
    ChildResult spreadsheet;
    ChildResult pdf;
    ChildResult print;
    int pagesReceived = 0;
};

const QString kQueue = QStringLiteral("Bancada");

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {2000, 20000, 100000};
    QTemporaryDir dir;
    std::vector<OutputRow> outputs;
    vorda::test::CupsServer printServer;  // the print server of this process and its children
    const QString queueAdded = printServer.running() ? printServer.addQueue(kQueue) : printServer.error();
    if (!queueAdded.isEmpty()) {
        std::fprintf(stderr, "bench: no print queue: %s\n", qPrintable(queueAdded));
        return 1;
    }

    std::printf("| carcasses | pages | CPU (vorda-mapeamento) | per page | chamber rows | Q_Lotes / Q_Classificado runs "
                "| peak RSS | preview: first page | preview: CPU to the last page | window: click to page 1 "
                "| window: longest stand-still |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int carcasses : sizes) {
        const QString db = dir.filePath(QStringLiteral("day-%1.db").arg(carcasses));
        const ChildResult written = inChild([&] {
            vorda::demo::DemoOptions options;
            options.out = db;
            options.date = kDay;
            options.carcasses = carcasses;
            vorda::demo::writeDemoDatabase(options);
        });
        if (written.status != 0) return 1;
        const QString conn = db + QStringLiteral(".conn");
        const QString pdf = dir.filePath(QStringLiteral("day-%1.pdf").arg(carcasses));

        const ChildResult tool = runTool(conn, "--pdf", pdf);
        outputs.push_back({carcasses, {}, runTool(conn, "--archive", dir.filePath(QStringLiteral("day.raf"))),
                           runTool(conn, "--xlsx", dir.filePath(QStringLiteral("day.xlsx"))), tool,
                           runTool(conn, "--print", kQueue)});
        if (outputs.back().archive.status != 0 || outputs.back().spreadsheet.status != 0 ||
            outputs.back().print.status != 0)
            return 1;
        const std::vector<vorda::test::ReceivedJob> jobs = printServer.jobs(kQueue);
        if (!jobs.empty())
            outputs.back().pagesReceived = static_cast<int>(vorda::test::readPdfPages(jobs.back().document).sizes.size());
        const ChildResult counted = inChild([&] { pdfRun(conn, pdf); });
        const ChildResult preview = inChild([&] { previewRun(conn); });
        const ChildResult fromWindow = inChild([&] { windowRun(conn); });
        if (tool.status != 0 || counted.status != 0 || preview.status != 0 || fromWindow.status != 0) return 1;

        int pages = 0, chamberRows = 0, lots = 0, classified = 0;
        std::sscanf(counted.out.c_str(), "%d %d %d %d", &pages, &chamberRows, &lots, &classified);
        double firstPageMs = 0, previewCpu = 0;
        int previewPages = 0;
        std::sscanf(preview.out.c_str(), "%lf %lf %d", &firstPageMs, &previewCpu, &previewPages);
        double clickToPageMs = 0, stillMs = 0;
        std::sscanf(fromWindow.out.c_str(), "%lf %lf", &clickToPageMs, &stillMs);
        outputs.back().stillsFromWindow = fromWindow.out;
        std::printf("| %d | %d | %.2f s | %.2f ms | %d | %d / %d | %.0f MB | %.0f ms | %.2f s | %.0f ms | %.0f ms |\n",
                    carcasses, pages, tool.cpu, pages ? tool.cpu * 1000 / pages : 0.0, chamberRows, lots, classified,
                    static_cast<double>(tool.peakKb) / 1024.0, firstPageMs, previewCpu, clickToPageMs, stillMs);
        std::fflush(stdout);
    }

    std::printf("\n| carcasses | window: longest stand-still | holding the main query | the first chamber's queries "
                "| another chamber's | the summary query | the page texts at the end | completing the page texts "
                "|\n|---|---|---|---|---|---|---|---|\n");
    for (const OutputRow& row : outputs) {
        double firstPage = 0, longest = 0, main = 0, first = 0, other = 0, summary = 0, texts = 0, completing = 0;
        std::sscanf(row.stillsFromWindow.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf", &firstPage, &longest, &main, &first,
                    &other, &summary, &texts, &completing);
        std::printf("| %d | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %.1f ms |\n", row.carcasses,
                    longest, main, first, other, summary, texts, completing);
    }

    std::printf("\n| carcasses | archive: CPU | archive: peak RSS | spreadsheet: CPU | spreadsheet: peak RSS "
                "| CPU ratio | peak difference |\n|---|---|---|---|---|---|---|\n");
    for (const OutputRow& row : outputs) {
        const double archiveMb = static_cast<double>(row.archive.peakKb) / 1024.0;
        const double spreadsheetMb = static_cast<double>(row.spreadsheet.peakKb) / 1024.0;
        std::printf("| %d | %.2f s | %.0f MB | %.2f s | %.0f MB | %.2f | %+.1f MB |\n", row.carcasses, row.archive.cpu,
                    archiveMb, row.spreadsheet.cpu, spreadsheetMb, row.spreadsheet.cpu / row.archive.cpu,
                    spreadsheetMb - archiveMb);
    }

    std::printf("\n| carcasses | PDF: wall | print: wall to the job in the queue | ratio | PDF: CPU | print: CPU "
                "| PDF: peak RSS | print: peak RSS | pages the queue received |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const OutputRow& row : outputs) {
        std::printf("| %d | %.2f s | %.2f s | %.2f | %.2f s | %.2f s | %.0f MB | %.0f MB | %d |\n", row.carcasses,
                    row.pdf.wall, row.print.wall, row.print.wall / row.pdf.wall, row.pdf.cpu, row.print.cpu,
                    static_cast<double>(row.pdf.peakKb) / 1024.0, static_cast<double>(row.print.peakKb) / 1024.0,
                    row.pagesReceived);
    }
    return 0;
}
