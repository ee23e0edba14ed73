// The report window's print paths through Qt's own print dialog (the Unix
// one; Windows shows the system's): what is printed to a file is what the
// headless command writes.

#include "parameter_form_run_fixture.h"
#include "pdf_words.h"

#include "report/report.h"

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

// The same run, chambers 101 and 102 of line 1, by the headless command.
void writeWithTheCommand(DemoSession& session, const QString& pdf) {
    QProcess command;
    command.start(QStringLiteral(VORDA_MAPEAMENTO_PROGRAM),
                  {"--connection-file", session.connectionFile(), "--line", "1", "--date",
                   session.day().toString(Qt::ISODate), "--chambers", "101,102", "--pdf", pdf});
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

} // namespace
} // namespace vorda::camara::test
