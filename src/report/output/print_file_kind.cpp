// The print dialog's tab that chooses the kind of file printing to a file writes.
#include "report/output/print_file_kind.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTimer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorda::report {

namespace {

// What the dialog's "Tipo" says while printing to a file of each kind.
QString kindText(FileKind kind) {
    switch (kind) {
    case FileKind::Archive: return QStringLiteral("Gravar arquivo de relatório (.raf)");
    case FileKind::Spreadsheet: return QStringLiteral("Gravar planilha (.xlsx)");
    case FileKind::Pdf: break;
    }
    return QStringLiteral("Gravar arquivo PDF (.pdf)");
}

} // namespace

FileKindTab::FileKindTab(QLineEdit* fileBox, QComboBox* printers, QLabel* type, bool offerSpreadsheet, QWidget* parent)
    : QWidget(parent), dialog_(parent), fileBox_(fileBox), printers_(printers), type_(type) {
    setObjectName(QStringLiteral("FileKind"));
    setWindowTitle(QStringLiteral("Arquivo"));  // the tab's caption
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Imprimir em arquivo grava:")));
    const auto addKind = [&](FileKind kind, const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        buttons_[kind] = button;
        connect(button, &QRadioButton::clicked, this, [this, kind] { chooseKind(kind); });
    };
    addKind(FileKind::Pdf, "FilePdf", QStringLiteral("PDF (.pdf)"));
    addKind(FileKind::Archive, "FileArchive",
            QStringLiteral("Arquivo de relatório (.raf), que a visualização abre depois"));
    if (offerSpreadsheet) addKind(FileKind::Spreadsheet, "FileSpreadsheet", QStringLiteral("Planilha (.xlsx)"));
    layout->addStretch();

    // Qt's dialog proposes a name in the current folder; ours is the file last
    // written, else the documents folder.
    if (fileBox_) {
        fileBox_->setText(proposedFileName());
        connect(fileBox_, &QLineEdit::textChanged, this, &FileKindTab::followName);
    }
    // Connected after the dialog's own handler, which names the printer's kind.
    if (printers_) connect(printers_, &QComboBox::currentIndexChanged, this, &FileKindTab::nameKind);
    // The dialog fills its printer list and chooses the printer as it opens:
    // "Tipo" is named again then, after the dialog's own naming.
    if (dialog_) dialog_->installEventFilter(this);
    followName();
}

bool FileKindTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Show) QTimer::singleShot(0, this, &FileKindTab::nameKind);
    return QWidget::eventFilter(watched, event);
}

void FileKindTab::chooseKind(FileKind kind) {
    if (!fileBox_) return;
    const QString name = fileBox_->text();
    const bool anotherDefault = std::any_of(buttons_.begin(), buttons_.end(), [&name, kind](const auto& entry) {
        return entry.first != kind && name == defaultFileName(entry.first);
    });
    if (name.isEmpty() || anotherDefault) {
        fileBox_->setText(defaultFileName(kind));
    } else if (fileKindOf(name) != kind) {
        // The user's own name keeps its folder and stem with the chosen ending.
        const QFileInfo info(name);
        const QString stem = name.left(name.size() - info.fileName().size()) + info.completeBaseName();
        fileBox_->setText(stem + fileEnding(kind));
    }
    // The last entry of the dialog's list is print to file.
    if (printers_ && printers_->count() > 0) printers_->setCurrentIndex(printers_->count() - 1);
}

void FileKindTab::followName() {
    FileKind kind = fileBox_ ? fileKindOf(fileBox_->text()) : FileKind::Pdf;
    // A spreadsheet's name where none is offered would be written as a PDF.
    if (!buttons_.count(kind)) kind = FileKind::Pdf;
    buttons_.at(kind)->setChecked(true);
    nameKind();
}

void FileKindTab::nameKind() {
    if (!type_ || !printers_ || printers_->currentIndex() < 0) return;
    // Any entry of the dialog's list but a printer's is print to file, which
    // the dialog adds at the end only as it opens.
    const QPrinterInfo printer = QPrinterInfo::printerInfo(printers_->currentText());
    if (!printer.isNull()) {
        type_->setText(printer.makeAndModel().isEmpty() ? printer.description() : printer.makeAndModel());
        return;
    }
    for (const auto& [kind, button] : buttons_)
        if (button->isChecked()) type_->setText(kindText(kind));
}

} // namespace vorda::report
