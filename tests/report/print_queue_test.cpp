// A print to a real queue (a CUPS server of the test's own) stopped part-way
// with "Cancelar": the queue is left with no job to print. Qt's printer hands
// the pages made so far over when it ends; the queue here is paused, as a
// busy printer's is, so the part sent is still there to be cancelled.
#include "report/output/print_progress.h"
#include "report/output/printer_output.h"
#include "report/report_error.h"
#include "report_fixture.h"

#include "cups_server.h"
#include "modal_driver.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

namespace vorda::report::test {
namespace {

TEST(PrintQueue, ACancelledPrintLeavesNoJobToPrint) {
    vorda::test::CupsServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    ASSERT_EQ(server.addQueue(QStringLiteral("Fila")), QString());
    ASSERT_EQ(server.pause(QStringLiteral("Fila")), QString());
    const std::shared_ptr<Document> document = pagesOfRows(200);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("Fila"));
    PrintProgress progress(nullptr, std::chrono::milliseconds(0));
    vorda::test::whenModalOpens<QProgressDialog>([](QProgressDialog& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_THROW(printDocument(*document, progress.following(pagesOf(*document), 200), printer), Cancelled);

    for (const vorda::test::ReceivedJob& job : server.jobs(QStringLiteral("Fila")))
        EXPECT_EQ(job.state, QStringLiteral("canceled")) << "job " << job.id;
}

} // namespace
} // namespace vorda::report::test
