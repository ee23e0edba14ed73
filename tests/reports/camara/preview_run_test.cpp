// The chill-chamber report in the preview window when a query fails while
// pages are being made, or the window is closed while a query runs: the
// message, the pages made so far, and a window and a report that go on
// working.

#include "chamber_fixture.h"
#include "forms/preview/preview_window.h"
#include "report/viewer/screen_device.h"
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

// Clicks the window's Sair the first time the window answers once the run has begun.
class SairOnceTheRunHasBegun : public report::ScreenDevice {
public:
    SairOnceTheRunHasBegun(report::Report& report, forms::TCF_Preview7& window) : report_(report), window_(window) {
        report_.addScreenDevice(this);
    }
    ~SairOnceTheRunHasBegun() override { report_.removeScreenDevice(this); }
    void generationStarted() override {
        QTimer::singleShot(0, &window_, [this] {
            pagesWhenClicked = window_.ppViewer1->pageCount();
            QTest::mouseClick(window_.B_Sair, Qt::LeftButton);
        });
    }
    void pageGenerated(report::Document&, int) override {}
    void generationEnded(std::shared_ptr<const report::Document>) override {}

    int pagesWhenClicked = -1;

private:
    report::Report& report_;
    forms::TCF_Preview7& window_;
};

TEST(PreviewRun, ClosingTheWindowWhileTheFirstChamberIsReadStopsTheRunThereWithoutAMessage) {
    ChamberFixture fixture;
    ChamberReport report;
    report.readEmissionSetting(1);
    report.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {}, {});

    forms::TCF_Preview7 window;
    SairOnceTheRunHasBegun sair(report.ppRel(), window);
    QStringList messages;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    boxes.start(10);
    QTimer::singleShot(60'000, &window, [&] { window.close(); });  // a safety net, not the test
    window.Execute(&report.ppRel());

    // The window answered in the middle of the chamber's queries, before page 1 was made.
    EXPECT_EQ(sair.pagesWhenClicked, 0);
    EXPECT_EQ(window.ppViewer1->pageCount(), 0);
    EXPECT_EQ(window.L_Status->text(), QStringLiteral("Relatório interrompido"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window.Executed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The statement stopped whole: the same session makes the report again.
    EXPECT_GT(report.generate()->pageCount(), 1);
}

} // namespace
} // namespace vorda::camara::test
