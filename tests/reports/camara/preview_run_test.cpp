// The chill-chamber report in the preview window when a query fails while
// pages are being made: the message, the pages made so far, and a window
// and a report that go on working.

#include "chamber_fixture.h"
#include "forms/preview/preview_window.h"
#include "reports/camara/chamber_report.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vorda::camara::test {
namespace {

TEST(PreviewRun, AQueryThatFailsWhilePagesAreMadeIsShownAndTheWindowStaysUsable) {
    ChamberFixture fixture;
    // The legend is read after every chamber page is made: its column is gone.
    fixture.database().admin().exec(QStringLiteral("ALTER TABLE DESTINO_ABATE RENAME COLUMN LIMITE_PH TO LIMITE_ANTIGO;"));
    ChamberReport report;
    report.readEmissionSetting(1);
    report.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {}, {});

    forms::TCF_Preview7 window;
    QString message;
    int pagesMade = 0;
    int lastPageShown = 0;
    QString status;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        message = box->text();
        box->accept();
        QTimer::singleShot(0, &window, [&] {
            pagesMade = window.ppViewer1->pageCount();
            status = window.L_Status->text();
            QTest::mouseClick(window.SpeedButton6, Qt::LeftButton);
            lastPageShown = window.ppViewer1->absolutePageNo();
            QTest::mouseClick(window.B_Sair, Qt::LeftButton);
        });
    });
    poll.start(10);
    QTimer::singleShot(60'000, &window, [&] { window.close(); });  // a safety net, not the test
    window.Execute(&report.ppRel());

    EXPECT_TRUE(message.contains(QStringLiteral("ORA-00904"))) << message.toStdString();
    EXPECT_GT(pagesMade, 1);  // the pages made before the legend
    EXPECT_EQ(lastPageShown, pagesMade);
    EXPECT_EQ(status, QStringLiteral("Página 1 de %1 (relatório interrompido)").arg(pagesMade));
    EXPECT_FALSE(window.Executed);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The module is ready for the next run.
    fixture.database().admin().exec(QStringLiteral("ALTER TABLE DESTINO_ABATE RENAME COLUMN LIMITE_ANTIGO TO LIMITE_PH;"));
    report.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {}, {});
    forms::TCF_Preview7 again;
    int pages = 0;
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (!again.Executed) return;
        done.stop();
        pages = again.ppViewer1->pageCount();
        QTest::mouseClick(again.B_Sair, Qt::LeftButton);
    });
    done.start(10);
    QTimer::singleShot(60'000, &again, [&] { again.close(); });
    again.Execute(&report.ppRel());
    EXPECT_GE(pages, pagesMade);
    EXPECT_EQ(pages, report.generate()->pageCount());
}

} // namespace
} // namespace vorda::camara::test
