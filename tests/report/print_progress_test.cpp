// A print run's progress window: the user stops a long run part-way.
#include "forms/module_frame.h"
#include "report/output/print_progress.h"
#include "report/output/printer_output.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report_fixture.h"

#include "modal_driver.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vorda::report::test {
namespace {

TEST(PrintProgress, CancelOrEscapeStopsTheRunAndNothingIsKept) {
    const std::shared_ptr<Document> document = pagesOfRows(200);
    ASSERT_EQ(document->pageCount(), 200);
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Cancelar");
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("relatorio.pdf")));
        PrintProgress progress(nullptr, std::chrono::milliseconds(0));
        QString shown;
        vorda::test::whenModalOpens<QProgressDialog>([&](QProgressDialog& window) {
            shown = window.labelText();
            if (byEscape) {
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                auto* cancel = window.findChild<QPushButton*>();
                ASSERT_TRUE(cancel);
                EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        EXPECT_THROW(printDocument(*document, progress.following(pagesOf(*document), 200), printer), Cancelled);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Imprimindo página "))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" de 200..."))) << shown.toStdString();
        // Neither the PDF nor its temporary file is left behind.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// LibExit from the host's timer in the moment before the progress window
// shows (the run lets events through from its first page on): the print
// stops at the next page, as cancelled, and keeps nothing. In a process of its own,
// since LibExit holds for the rest of the load.
TEST(PrintProgressDeathTest, LibExitBeforeTheWindowShowsStopsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::shared_ptr<Document> document = pagesOfRows(200);
            QTemporaryDir dir;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("relatorio.pdf")));
            PrintProgress progress(nullptr);  // its window would show after 500 ms
            int painted = 0;
            const PageSource pages = pagesOf(*document);
            const PageSource counted = [&](int first, int last, const std::function<void(const Page&)>& paint) {
                pages(first, last, [&](const Page& page) {
                    ++painted;
                    paint(page);
                });
            };
            QTimer::singleShot(0, [] { forms::ModuleFrame::leave(); });
            try {
                printDocument(*document, progress.following(counted, 200), printer);
                std::fprintf(stderr, "the print ran to its end\n");
                std::_Exit(1);
            } catch (const Cancelled&) {
            }
            const bool nothingKept = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty();
            std::fprintf(stderr, "%d page(s) painted, %s\n", painted, nothingKept ? "nothing kept" : "a file kept");
            // Ends at once: the process's leftovers are no concern of this test.
            std::_Exit(painted <= 1 && nothingKept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "page\\(s\\) painted, nothing kept");
}

} // namespace
} // namespace vorda::report::test
