// Runs through the window's two buttons: the preview window, the guard,
// and what a run writes and reads (its print paths: parameter_form_print_test).

#include "parameter_form_run_fixture.h"

#include "data/client_data_set.h"
#include "forms/date_box.h"
#include "report/report.h"
#include "report/viewer/screen_device.h"
#include "reports/camara/chamber_report.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vorda::camara::test {
namespace {

// Counts the documents a report hands to the screen.
class GenerationCounter : public report::ScreenDevice {
public:
    explicit GenerationCounter(report::Report& report) : report_(report) { report_.addScreenDevice(this); }
    ~GenerationCounter() override { report_.removeScreenDevice(this); }
    void generationStarted() override {}
    void pageGenerated(report::Document&, int) override {}
    void generationEnded(std::shared_ptr<const report::Document> document) override { documents += document != nullptr; }

    int documents = 0;

private:
    report::Report& report_;
};

TEST_F(ParameterFormRunTest, PreviewGeneratesTheReportOnceAndASecondClickDoesNothing) {
    GenerationCounter counter(report().ppRel());
    int previewsOpen = -1;
    bool owned = false;
    int pages = 0;
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        owned = forms::CF_Preview7 == &preview && preview.parent() == window.get();
        pages = preview.ppViewer1->pageCount();
        EXPECT_TRUE(window->BotaoClicado());
        QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
        QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
        previewsOpen = window->findChildren<TCF_Preview7*>().size();
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    window->edtCamara->setPlainText(QStringLiteral("101\n102"));
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    EXPECT_TRUE(owned);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(previewsOpen, 1);
    EXPECT_EQ(counter.documents, 1);
    EXPECT_EQ(report().ppRel().deviceType(), QStringLiteral("Screen"));
    // Released when it closed.
    EXPECT_TRUE(forms::CF_Preview7.isNull());
    EXPECT_FALSE(window->BotaoClicado());
    EXPECT_EQ(session.inList(1), QStringList({"101", "102"}));
}

TEST_F(ParameterFormRunTest, TheWindowKeepsPaintingWhileItsChamberRowsAreReadAndThePreviewOpensAfter) {
    // A timer runs only when the event loop turns: here, while the click reads the rows.
    bool fired = false;
    bool rowsRead = true;
    bool previewOpen = true;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QTimer::singleShot(0, window.get(), [&] {
        fired = true;
        rowsRead = chamberRows().active();
        previewOpen = !window->findChildren<TCF_Preview7*>().isEmpty();
        if (const QCursor* shown = QGuiApplication::overrideCursor()) cursor = shown->shape();
    });
    int pages = 0;
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        pages = preview.ppViewer1->pageCount();
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    EXPECT_TRUE(fired);
    EXPECT_FALSE(rowsRead);
    EXPECT_FALSE(previewOpen);
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ParameterFormRunTest, BadChamberLineStopsTheRunAfterTheDestinationsAndTheLinesAbove) {
    MessageBoxAnswerer errors(kErrorMessageBox);
    window->edtDestinos->setPlainText(QStringLiteral("UE\nHIL"));
    window->edtCamara->setPlainText(QStringLiteral("102\n101 \n103"));
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    EXPECT_EQ(errors.texts(), QStringList({"'101 ' is not a valid integer value"}));
    EXPECT_EQ(session.inList(3), QStringList({"UE", "HIL"}));
    EXPECT_EQ(session.inList(1), QStringList({"102"}));
    EXPECT_FALSE(chamberRows().active());
    EXPECT_TRUE(window->findChildren<TCF_Preview7*>().isEmpty());
    EXPECT_FALSE(window->BotaoClicado());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ParameterFormRunTest, EmptyMemosReportEveryChamberAndEveryDestination) {
    window->edtCamara->setPlainText(QStringLiteral(" \n"));
    preview();
    EXPECT_TRUE(session.inList(1).isEmpty());
    EXPECT_EQ(report().filtrarProcedencia(), 0);
    EXPECT_EQ(report().listaProcedenciaFiltro(), QStringLiteral("<Todas>"));
    ASSERT_GT(chamberRows().recordCount(), 2);
    EXPECT_EQ(chamberRows().fieldByName(QStringLiteral("DESCRICAOFILTROCAMARA")).asString(), QStringLiteral("<Todas>"));
}

TEST_F(ParameterFormRunTest, ChamberTypedTwiceIsListedTwiceButItsRowsDoNotDouble) {
    window->edtCamara->setPlainText(QStringLiteral("101\n101"));
    preview();
    EXPECT_EQ(session.inList(1), QStringList({"101", "101"}));
    ASSERT_EQ(chamberRows().recordCount(), 1);
    EXPECT_EQ(chamberRows().fieldByName(QStringLiteral("DESCRICAOFILTROCAMARA")).asString(), QStringLiteral("101,101"));
}

TEST_F(ParameterFormRunTest, DestinationLinesAreMatchedAsTyped) {
    window->edtDestinos->setPlainText(QStringLiteral("UE"));
    preview();
    EXPECT_EQ(report().filtrarProcedencia(), 1);
    EXPECT_GT(chamberRows().recordCount(), 0);

    window->edtDestinos->setPlainText(QStringLiteral(" UE\nHIL "));
    MessageBoxAnswerer emptyResult(QStringLiteral("MensagemSemCamaras"));
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(session.inList(3), QStringList({" UE", "HIL "}));
    EXPECT_EQ(report().filtrarProcedencia(), 1);
    EXPECT_EQ(report().listaProcedenciaFiltro(), QStringLiteral(" UE, HIL "));
    EXPECT_EQ(chamberRows().recordCount(), 0);
    EXPECT_EQ(emptyResult.texts().size(), 1);
}

struct EmptyRun {
    const char* what;
    int daysBack;  // before the demo day
    QString chambers;
    QString destinations;
};

class EmptyResultTest : public ParameterFormRunTest, public ::testing::WithParamInterface<EmptyRun> {};

TEST_P(EmptyResultTest, SaysSoInAMessageBoxAndNeitherPreviewsNorPrints) {
    const EmptyRun& run = GetParam();
    window->cxDateEditDataAbate->setDate(session.day().addDays(-run.daysBack));
    window->edtCamara->setPlainText(run.chambers);
    window->edtDestinos->setPlainText(run.destinations);
    // Any preview or print dialog that opens is noted and closed.
    QStringList opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox*>(dialog) || !dialog->isVisible()) return;
        opened << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    watch.start(10);
    MessageBoxAnswerer emptyResult(QStringLiteral("MensagemSemCamaras"));

    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);

    EXPECT_EQ(emptyResult.texts(), QStringList(2, QStringLiteral("A linha de produção e a data escolhidas não têm câmara com "
                                                              "carcaças armazenadas (nas câmaras e procedências "
                                                              "informadas, quando informadas).")))
        << run.what;
    EXPECT_TRUE(opened.isEmpty()) << run.what << ": " << opened.join(' ').toStdString();
    EXPECT_FALSE(window->BotaoClicado());
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyResultTest,
                         ::testing::Values(EmptyRun{"DayWithoutSlaughter", 1, {}, {}},
                                           EmptyRun{"ChamberCodeThatDoesNotExist", 0, "999", {}},
                                           EmptyRun{"DestinationThatMatchesNothing", 0, {}, "XX"}),
                         [](const ::testing::TestParamInfo<EmptyRun>& info) { return std::string(info.param.what); });

} // namespace
} // namespace vorda::camara::test
