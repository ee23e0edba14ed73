// vorda-mapeamento --print through a CUPS server of the test's own: what
// the queue received, and each failure's message and exit status.

#include "cups_server.h"
#include "vorda_mapeamento_fixture.h"

#include <functional>

namespace vorda::camara::test {
namespace {

using vorda::test::CupsServer;
using vorda::test::ReceivedJob;

const QStringList kRun = {"--line", "10", "--date", "2024-03-15", "--chambers", "101", "--company", "2"};

class VordaMapeamentoPrint : public VordaMapeamento {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        ASSERT_EQ(server.addQueue(QStringLiteral("Padrao"), true), QString());
        ASSERT_EQ(server.addQueue(QStringLiteral("Expedicao")), QString());
    }
    CupsServer server;
};

TEST_F(VordaMapeamentoPrint, PrintsOnTheNamedOrTheDefaultPrinter) {
    const struct {
        const char* name;
        QStringList options;
        const char* queue;
        int pages;
        int copies;
    } cases[] = {
        {"default printer", {"--print"}, "Padrao", 3, 1},
        {"named printer, one page, two copies", {"--print", "Expedicao", "--pages", "2-2", "--copies", "2"}, "Expedicao", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result = run(kRun + c.options);
        ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
        EXPECT_EQ(result.out.trimmed(),
                  QStringLiteral("%1 page(s) sent to printer %2").arg(c.pages).arg(QLatin1String(c.queue)));
        const std::vector<ReceivedJob> jobs = server.jobs(QLatin1String(c.queue));
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs.front().title, QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
        EXPECT_EQ(jobs.front().copies, c.copies);
        const vorda::test::PdfPages pages = vorda::test::readPdfPages(jobs.front().document);
        ASSERT_EQ(pages.texts.size(), c.pages);
        EXPECT_TRUE(pages.texts.last().contains(c.pages == 3 ? QStringLiteral("Página 3 de 3") : QStringLiteral("Página 2 de 3")));
    }
}

TEST_F(VordaMapeamentoPrint, APausedPrinterTakesTheJobAndTheOutputSaysItWaits) {
    ASSERT_EQ(server.pause(QStringLiteral("Expedicao")), QString());
    const ToolRun result = run(kRun + QStringList{"--print", "Expedicao"});
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    EXPECT_TRUE(result.out.contains(
        QStringLiteral("Relatório aguardando na fila da impressora \"Expedicao\", que está pausada.")))
        << qPrintable(result.out);
    EXPECT_EQ(server.jobs(QStringLiteral("Expedicao")).size(), 1u);
}

TEST_F(VordaMapeamentoPrint, EachFailureHasItsMessageAndExitStatus) {
    const struct {
        const char* name;
        std::function<void(CupsServer&)> arrange;
        int status;
        const char* reason;
    } cases[] = {
        {"no such printer", [](CupsServer&) {}, 4, "a impressora não existe no servidor de impressão"},
        {"printer refusing jobs", [](CupsServer& s) { EXPECT_EQ(s.refuseJobs(QStringLiteral("Expedicao")), QString()); }, 5,
         "a impressora está recusando trabalhos"},
        {"print server stopped", [](CupsServer& s) { s.stop(); }, 6, "o servidor de impressão não responde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(server);
        const QString printer = c.status == 4 ? QStringLiteral("Sumiu") : QStringLiteral("Expedicao");
        const ToolRun result = run(kRun + QStringList{"--print", printer});
        EXPECT_EQ(result.exitCode, c.status) << qPrintable(result.out + result.err);
        EXPECT_TRUE(result.err.trimmed().endsWith(
            QStringLiteral("vorda-mapeamento: O relatório não foi impresso na impressora \"%1\": %2.")
                .arg(printer, QString::fromUtf8(c.reason))))
            << qPrintable(result.err);
        EXPECT_TRUE(result.out.isEmpty()) << qPrintable(result.out);
    }
}

TEST_F(VordaMapeamentoPrint, PagesAndCopiesGoOnlyWithPrint) {
    for (const QStringList& options : {QStringList{"--pdf", out("a.pdf"), "--copies", "2"},
                                       QStringList{"--print", "--pages", "3-2"}, QStringList{"--print", "--copies", "0"},
                                       QStringList{"--pdf", out("a.pdf"), "Expedicao"}}) {
        const ToolRun result = run(kRun + options);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(options.join(' '));
        EXPECT_TRUE(server.jobs(QStringLiteral("Padrao")).empty());
    }
}

} // namespace
} // namespace vorda::camara::test
