// The print dialog as the user meets it: where printing to a file proposes
// to write, which printer stays chosen, and a report archive written from it.
#include "report/layout/document.h"
#include "report/output/printer_output.h"
#include "report/report.h"
#include "report/output/report_archive.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "print_dialog_driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorda::report::test {
namespace {

using namespace vorda::test;

std::shared_ptr<Document> onePage() {
    Report report(QStringLiteral("rel"));
    report.title().setHeight(10);
    auto& text = report.title().add<Text>(QStringLiteral("t"));
    text.setCaption(QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    text.setGeometry(0, 0, 100, 5);
    return report.generate();
}

TEST(PrintDialog, ProposesAFileInTheDocumentsFolderWhileTheUsersPrinterStaysChosen) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    bool seen = false;
    whenPrintDialogOpens([&](QPrintDialog& dialog) {
        seen = true;
        ASSERT_TRUE(fileBox(dialog));
        ASSERT_TRUE(printers(dialog));
        EXPECT_EQ(fileBox(dialog)->text().toStdString(), (documents + QStringLiteral("/Report.pdf")).toStdString());
        const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
        if (defaultPrinter.isEmpty()) {
            // No printer on this machine: printing to a file is the only choice there is.
            EXPECT_EQ(printers(dialog)->count(), 1);
        } else {
            EXPECT_EQ(printers(dialog)->currentText(), defaultPrinter);
        }
        auto* pdf = dialog.findChild<QRadioButton*>(QStringLiteral("FilePdf"));
        ASSERT_TRUE(pdf);
        EXPECT_TRUE(pdf->isChecked());
        // A report without a spreadsheet offers none.
        EXPECT_FALSE(dialog.findChild<QRadioButton*>(QStringLiteral("FileSpreadsheet")));
        dialog.reject();
    });
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_FALSE(choosePrinter(printer, nullptr, QStringLiteral("Mapeamento"), QSizeF(210, 297), 1, false));
    EXPECT_TRUE(seen);
}

TEST(PrintDialog, TheArchiveKindProposesItsNameAndPrintingToARafFileWritesAnArchive) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("guardado.raf"));
    whenPrintDialogOpens([&](QPrintDialog& dialog) {
        showFileKindTab(dialog);
        click(dialog.findChild<QRadioButton*>(QStringLiteral("FileArchive")));
        EXPECT_EQ(fileBox(dialog)->text().toStdString(), (documents + QStringLiteral("/ReportArchive.raf")).toStdString());
        EXPECT_EQ(printers(dialog)->currentIndex(), printers(dialog)->count() - 1);  // print to file
        // The dialog's "Tipo" names the kind of file chosen, not a PDF.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("type"))->text(), QStringLiteral("Gravar arquivo de relatório (.raf)"));
        click(dialog.findChild<QRadioButton*>(QStringLiteral("FilePdf")));
        EXPECT_EQ(fileBox(dialog)->text().toStdString(), (documents + QStringLiteral("/Report.pdf")).toStdString());

        // A name of the user's own: its ending decides the kind.
        click(fileBox(dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), target);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("FileArchive"))->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const std::shared_ptr<Document> document = onePage();
    ASSERT_TRUE(printWithDialog(*document, nullptr));
    const std::shared_ptr<Document> read = readReportArchive(target);
    ASSERT_EQ(read->pageCount(), 1);
    EXPECT_EQ(std::get<TextItem>(read->page(0).items.at(0)).text, QStringLiteral("Mapeamento de Câmaras de Resfriamento"));

    // The next print proposes the file just written.
    bool proposed = false;
    whenPrintDialogOpens([&](QPrintDialog& dialog) {
        proposed = fileBox(dialog)->text() == target;
        dialog.reject();
    });
    EXPECT_FALSE(printWithDialog(*document, nullptr));
    EXPECT_TRUE(proposed);
}

// A new account without a desktop session has no documents folder yet: the
// name the dialog proposes must still be one it accepts and that is written.
TEST(PrintDialog, TheProposedFileIsWrittenForAnAccountWithoutADocumentsFolder) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString expected = home.filePath(QStringLiteral("Documents/Report.pdf"));
    whenPrintDialogOpens([&](QPrintDialog& dialog) {
        EXPECT_EQ(fileBox(dialog)->text().toStdString(), expected.toStdString());
        showFileKindTab(dialog);
        click(dialog.findChild<QRadioButton*>(QStringLiteral("FilePdf")));  // print to file, as a PDF
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const std::shared_ptr<Document> document = onePage();
    const bool printed = printWithDialog(*document, nullptr).printed;
    qputenv("HOME", savedHome);
    if (savedConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(QFileInfo(expected).size() > 0);
}

} // namespace
} // namespace vorda::report::test
