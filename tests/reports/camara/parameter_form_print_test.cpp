// The report window's print paths through Qt's own print dialog (the Unix
// one; Windows shows the system's): what is printed to a file is what the
// headless command writes.

#include "parameter_form_run_fixture.h"
#include "pdf_words.h"
#include "print_dialog_driver.h"

#include "report/report.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace vorda::camara::test {
namespace {

// The text of a PDF as pdftotext reads it, with the moments of printing blanked out.
QString pdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60'000)) return {};
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("<agora>"));
    return text;
}

// The cells of a spreadsheet as openpyxl reads them, without the moment of emission.
QString spreadsheetCells(const QString& file) {
    QProcess reader;
    reader.start(QStringLiteral(VORDA_PYTHON), {QStringLiteral(VORDA_READ_XLSX), file});
    if (!reader.waitForFinished(60'000) || reader.exitCode() != 0) return {};
    QStringList rows = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
    rows.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("s:Emissão:\t")); });
    return rows.join(QLatin1Char('\n'));
}

// The same run, chambers 101 and 102 of line 1, by the headless command
// (`output` is --pdf or --xlsx).
void writeWithTheCommand(DemoSession& session, const QString& file, const QString& output = QStringLiteral("--pdf")) {
    QProcess command;
    command.start(QStringLiteral(VORDA_MAPEAMENTO_PROGRAM),
                  {"--connection-file", session.connectionFile(), "--line", "1", "--date",
                   session.day().toString(Qt::ISODate), "--chambers", "101,102", output, file});
    ASSERT_TRUE(command.waitForFinished(120'000));
    ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
}

TEST_F(ParameterFormRunTest, PrintGoesThroughThePrintDialogAndGivesTheTextOfTheHeadlessCommand) {
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("janela.pdf"));
    whenModalOpens<QPrintDialog>([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(printed);
        dialog.done(QDialog::Accepted);  // keeps the printer as set here
    });
    window->edtCamara->setPlainText(QStringLiteral("101\n102"));
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(report().ppRel().deviceType(), QStringLiteral("Printer"));

    const QString headless = dir.filePath(QStringLiteral("comando.pdf"));
    ASSERT_NO_FATAL_FAILURE(writeWithTheCommand(session, headless));

    const QString text = pdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("Abate Bovinos - Linha 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("101,102"))) << text.toStdString();
    EXPECT_EQ(text, pdfText(headless));
}

TEST_F(ParameterFormRunTest, ThePdfTheCommandStreamsHasTheTextsAndPlacesOfTheOneThePreviewPrintsToFile) {
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("visualizacao.pdf"));
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        whenModalOpens<QPrintDialog>([&](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(printed);
            dialog.done(QDialog::Accepted);
        });
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    window->edtCamara->setPlainText(QStringLiteral("101\n102"));
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    const QString streamed = dir.filePath(QStringLiteral("comando.pdf"));
    ASSERT_NO_FATAL_FAILURE(writeWithTheCommand(session, streamed));

    // Every word at the same place, to a hundredth of a millimetre; the moments of printing aside.
    const auto words = [](const QString& pdf) {
        static const QRegularExpression moment(QStringLiteral("^\\d\\d[/:]\\d\\d([/:]\\d{2,4})?$"));
        QStringList out;
        for (const PdfWord& word : readPdfWords(pdf))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(word.page)
                       .arg(word.rect.left(), 0, 'f', 2)
                       .arg(word.rect.top(), 0, 'f', 2)
                       .arg(moment.match(word.text).hasMatch() ? QStringLiteral("<agora>") : word.text);
        return out;
    };
    const QStringList fromPreview = words(printed);
    EXPECT_GT(fromPreview.size(), 100);
    EXPECT_EQ(fromPreview, words(streamed));
}

// The spreadsheet chosen in the print dialog, from the report window and from
// its preview: the report runs into it, and its cells are the command's.
TEST_F(ParameterFormRunTest, TheSpreadsheetChosenInThePrintDialogIsTheOneTheCommandWrites) {
    QTemporaryDir dir;
    const QString fromWindow = dir.filePath(QStringLiteral("janela.xlsx"));
    const QString fromPreview = dir.filePath(QStringLiteral("visualizacao.xlsx"));
    window->edtCamara->setPlainText(QStringLiteral("101\n102"));

    vorda::test::whenPrintDialogOpens([&](QPrintDialog& dialog) {
        vorda::test::printToFileOfKind(dialog, "FileSpreadsheet", fromWindow);
    });
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);

    QString written;
    QString cancelled;
    whenPreviewIsDone([&](TCF_Preview7& preview) {
        vorda::test::whenPrintDialogOpens([&](QPrintDialog& dialog) {
            vorda::test::printToFileOfKind(dialog, "FileSpreadsheet", fromPreview);
        });
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        written = preview.L_Status->text();
        vorda::test::whenPrintDialogOpens([](QPrintDialog& dialog) {
            vorda::test::click(vorda::test::dialogButton(dialog, QDialogButtonBox::RejectRole));
        });
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        cancelled = preview.L_Status->text();
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    const QString headless = dir.filePath(QStringLiteral("comando.xlsx"));
    ASSERT_NO_FATAL_FAILURE(writeWithTheCommand(session, headless, QStringLiteral("--xlsx")));
    const QString expected = spreadsheetCells(headless);
    EXPECT_TRUE(expected.contains(QStringLiteral("s:Câmara:\ts:101,102"))) << expected.toStdString();
    EXPECT_EQ(spreadsheetCells(fromWindow).toStdString(), expected.toStdString());
    EXPECT_EQ(spreadsheetCells(fromPreview).toStdString(), expected.toStdString());
    // The preview's status says what became of each print.
    EXPECT_EQ(written, QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(fromPreview));
    EXPECT_EQ(cancelled, QStringLiteral("Impressão cancelada."));
}

} // namespace
} // namespace vorda::camara::test
