// A print run's progress window: the user stops a long run part-way.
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

#include <gtest/gtest.h>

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

} // namespace
} // namespace vorda::report::test
