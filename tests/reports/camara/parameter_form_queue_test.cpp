// Printing from the report window and its preview through a real print
// queue: a CUPS server of the test's own, its raw queue keeping what it
// receives, the print dialog driven as a clerk drives it.

#include "cups_server.h"
#include "modal_driver.h"
#include "parameter_form_run_fixture.h"
#include "print_dialog_driver.h"

#include "reports/camara/report_template.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace vorda::camara::test {
namespace {

using vorda::test::CupsServer;
using vorda::test::PdfPages;
using vorda::test::ReceivedJob;

const QString kQueue = QStringLiteral("Expedicao");
const QSizeF kA4(210, 297);
const QSizeF kLetter(215.9, 279.4);

// A page's text with the moments of printing blanked out and the spacing of a scaled page ignored.
QString comparable(QString text) {
    text.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("<agora>"));
    return text.simplified();
}

class ParameterFormQueueTest : public ParameterFormRunTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        ASSERT_EQ(server.addQueue(kQueue, true), QString());
        window->edtCamara->setPlainText(QStringLiteral("101\n102"));
    }

    // The PDF run of the same report, by the headless command, page by page.
    PdfPages pdfRun() {
        const QString file = dir.filePath(QStringLiteral("comando.pdf"));
        QProcess command;
        command.start(QStringLiteral(VORDA_MAPEAMENTO_PROGRAM),
                      {"--connection-file", session.connectionFile(), "--line", "1", "--date",
                       session.day().toString(Qt::ISODate), "--chambers", "101,102", "--pdf", file});
        if (!command.waitForFinished(120'000) || command.exitCode() != 0) return {};
        QFile pdf(file);
        return pdf.open(QIODevice::ReadOnly) ? vorda::test::readPdfPages(pdf.readAll()) : PdfPages{};
    }

    CupsServer server;
    QTemporaryDir dir;
};

// What the clerk does in the dialog before pressing Imprimir, and what the queue must then hold.
struct PrintCase {
    const char* name;
    std::function<void(QPrintDialog&)> choose;
    int from;  // the pages expected, 0: all
    int to;
    int copies;
    QSizeF sheet;
    bool paperQuestion;  // asked whether to print on a paper other than the report's
};

class PrintCaseTest : public ParameterFormQueueTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintCaseTest, TheQueueReceivesWholePagesOfTheReport) {
    const PrintCase& c = GetParam();
    const PdfPages expected = pdfRun();
    ASSERT_GE(expected.texts.size(), 3);

    QString type;
    QString paperQuestion;
    vorda::test::whenPrintDialogOpens([&](QPrintDialog& dialog) {
        type = dialog.findChild<QLabel*>(QStringLiteral("type"))->text();
        if (c.choose) c.choose(dialog);
        // The question about the paper, answered with Enter (its default is "Imprimir").
        if (c.paperQuestion) {
            vorda::test::whenModalOpens<QMessageBox>([&](QMessageBox& box) {
                paperQuestion = box.text();
                QTest::keyClick(&box, Qt::Key_Return);
            });
        }
        vorda::test::click(vorda::test::dialogButton(dialog, QDialogButtonBox::AcceptRole));
    });
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);

    // "Tipo" named the queue's make and model, not a kind of file.
    EXPECT_EQ(type, vorda::test::kKeepingPrinterModel);
    // The paper named as the dialog's list names it: the printer's own name for it.
    if (c.paperQuestion) {
        EXPECT_EQ(paperQuestion, QStringLiteral("O papel escolhido (US Letter) não é o do relatório (%1): as páginas "
                                                "serão reduzidas para caber na folha.")
                                     .arg(QPageSize::name(QPageSize::A4)));
    }
    const std::vector<ReceivedJob> jobs = server.jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1u);
    const ReceivedJob& job = jobs.front();
    EXPECT_EQ(job.title, kReportTitle);
    EXPECT_EQ(job.copies, c.copies);

    const PdfPages received = vorda::test::readPdfPages(job.document);
    const int first = c.from > 0 ? c.from : 1;
    const int last = c.to > 0 ? c.to : static_cast<int>(expected.texts.size());
    ASSERT_EQ(received.texts.size(), last - first + 1);
    ASSERT_EQ(static_cast<qsizetype>(received.sizes.size()), received.texts.size());
    for (int page = first; page <= last; ++page) {
        const int at = page - first;
        EXPECT_NEAR(received.sizes[at].width(), c.sheet.width(), 0.5) << "page " << page;
        EXPECT_NEAR(received.sizes[at].height(), c.sheet.height(), 0.5) << "page " << page;
        const QString footer = QStringLiteral("Página %1 de %2").arg(page).arg(expected.texts.size());
        EXPECT_TRUE(received.texts[at].contains(footer)) << footer.toStdString();
        EXPECT_EQ(comparable(received.texts[at]).toStdString(), comparable(expected.texts[page - 1]).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintCaseTest,
    ::testing::Values(
        PrintCase{"AllPages", nullptr, 0, 0, 1, kA4, false},
        PrintCase{"PagesTwoToThree", [](QPrintDialog& dialog) { vorda::test::choosePages(dialog, 2, 3); }, 2, 3, 1,
                  kA4, false},
        PrintCase{"TwoCopies", [](QPrintDialog& dialog) { vorda::test::chooseCopies(dialog, 2); }, 0, 0, 2, kA4, false},
        // Left landscape in the printer's properties: the portrait pages still print portrait, whole.
        PrintCase{"LandscapeChosen",
                  [](QPrintDialog& dialog) {
                      vorda::test::inPrinterProperties(dialog, [](QDialog& properties) {
                          vorda::test::click(properties.findChild<QRadioButton*>(QStringLiteral("landscape")));
                      });
                  },
                  0, 0, 1, kA4, false},
        // A4 pages on Letter: reduced to fit, after the clerk was told.
        PrintCase{"LetterPaper",
                  [](QPrintDialog& dialog) {
                      vorda::test::inPrinterProperties(dialog, [](QDialog& properties) {
                          vorda::test::choosePaper(properties, QPageSize::Letter);
                      });
                  },
                  0, 0, 1, kLetter, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What goes wrong between the dialog and the printer, and the message the clerk gets.
struct FailureCase {
    const char* name;
    std::function<void(CupsServer&)> before;       // before the dialog opens
    std::function<void(CupsServer&)> whileChosen;  // while the dialog is open
    const char* reason;
};

class PrintFailureTest : public ParameterFormQueueTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Imprimir in the dialog, the failure arranged as the case says.
    void printThroughDialog(QToolButton* button) {
        vorda::test::whenPrintDialogOpens([this](QPrintDialog& dialog) {
            if (GetParam().whileChosen) GetParam().whileChosen(server);
            vorda::test::click(vorda::test::dialogButton(dialog, QDialogButtonBox::AcceptRole));
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString expectedMessage() const {
        return QStringLiteral("O relatório não foi impresso na impressora \"%1\": %2.")
            .arg(kQueue, QString::fromUtf8(GetParam().reason));
    }
};

TEST_P(PrintFailureTest, TheReportWindowSaysSoAndNothingIsPrinted) {
    if (GetParam().before) GetParam().before(server);
    vorda::test::MessageBoxAnswerer errors(vorda::test::kErrorMessageBox);
    printThroughDialog(window->B_Imprime);
    EXPECT_EQ(errors.texts(), QStringList{expectedMessage()});
    if (server.running()) {
        for (const ReceivedJob& job : server.jobs(kQueue)) ADD_FAILURE() << "job " << job.id << " " << job.state.toStdString();
    }
}

TEST_P(PrintFailureTest, ThePreviewSaysSoAndNeverSent) {
    if (GetParam().before) GetParam().before(server);
    vorda::test::MessageBoxAnswerer errors(vorda::test::kErrorMessageBox);
    QString status;
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        printThroughDialog(preview.B_Imprime);
        status = preview.L_Status->text();
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(errors.texts(), QStringList{expectedMessage()});
    EXPECT_FALSE(status.contains(QStringLiteral("enviado"))) << status.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFailureTest,
    ::testing::Values(
        FailureCase{"QueueRefusingJobs", [](CupsServer& server) { EXPECT_EQ(server.refuseJobs(kQueue), QString()); },
                    nullptr, "a impressora está recusando trabalhos"},
        FailureCase{"PrinterRemovedAfterTheDialogOpened", nullptr,
                    [](CupsServer& server) { EXPECT_EQ(server.removeQueue(kQueue), QString()); },
                    "a impressora não existe no servidor de impressão"},
        FailureCase{"ServerStoppedAfterTheDialogOpened", nullptr, [](CupsServer& server) { server.stop(); },
                    "o servidor de impressão não responde"}),
    [](const auto& info) { return std::string(info.param.name); });

// A paused queue takes the job: sent, and the clerk told that it waits there.
TEST_F(ParameterFormQueueTest, APausedQueueTakesTheJobAndThePreviewSaysItWaits) {
    ASSERT_EQ(server.pause(kQueue), QString());
    QString status;
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        vorda::test::whenPrintDialogOpens([](QPrintDialog& dialog) {
            vorda::test::click(vorda::test::dialogButton(dialog, QDialogButtonBox::AcceptRole));
        });
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        status = preview.L_Status->text();
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(status, QStringLiteral("Relatório aguardando na fila da impressora \"%1\", que está pausada.").arg(kQueue));
    const std::vector<ReceivedJob> jobs = server.jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front().state, QStringLiteral("pending"));
}

// Cancel in the dialog prints nothing; the dialog, opened again after a
// spreadsheet was written, names the printer in "Tipo" and hides Qt's free page box.
TEST_F(ParameterFormQueueTest, CancelPrintsNothingAndEveryOpeningNamesThePrinter) {
    const QString sheet = dir.filePath(QStringLiteral("dados.xlsx"));
    vorda::test::whenPrintDialogOpens([&](QPrintDialog& dialog) {
        vorda::test::printToFileOfKind(dialog, "FileSpreadsheet", sheet);
    });
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(sheet));

    QString type;
    bool freePageBoxShown = true;
    vorda::test::whenPrintDialogOpens([&](QPrintDialog& dialog) {
        type = dialog.findChild<QLabel*>(QStringLiteral("type"))->text();
        ASSERT_NO_FATAL_FAILURE(vorda::test::showTabOf(dialog, dialog.findChild<QWidget*>(QStringLiteral("copies"))));
        freePageBoxShown = dialog.findChild<QWidget*>(QStringLiteral("pagesLineEdit"))->isVisible();
        vorda::test::click(vorda::test::dialogButton(dialog, QDialogButtonBox::RejectRole));
    });
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(type, vorda::test::kKeepingPrinterModel);
    EXPECT_FALSE(freePageBoxShown);
    EXPECT_TRUE(server.jobs(kQueue).empty());
}

} // namespace
} // namespace vorda::camara::test
