// The print dialog's tab that chooses between a PDF and a report archive.
#include "report/output/print_file_kind.h"

#include "report/output/default_files.h"
#include "report/output/report_archive.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorda::report {

FileKindTab::FileKindTab(QLineEdit* fileBox, QComboBox* printers, QWidget* parent)
    : QWidget(parent),
      fileBox_(fileBox),
      printers_(printers),
      pdf_(new QRadioButton(QStringLiteral("PDF (.pdf)"))),
      archive_(new QRadioButton(QStringLiteral("Arquivo de relatório (.raf), que a visualização abre depois"))) {
    setObjectName(QStringLiteral("FileKind"));
    setWindowTitle(QStringLiteral("Arquivo"));  // the tab's caption
    pdf_->setObjectName(QStringLiteral("FilePdf"));
    archive_->setObjectName(QStringLiteral("FileArchive"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Imprimir em arquivo grava:")));
    layout->addWidget(pdf_);
    layout->addWidget(archive_);
    layout->addStretch();

    // Qt's dialog proposes a name in the current folder; ours is the documents folder.
    if (fileBox_) {
        fileBox_->setText(defaultReportFileName());
        connect(fileBox_, &QLineEdit::textChanged, this, &FileKindTab::followName);
    }
    followName();
    connect(pdf_, &QRadioButton::clicked, this, [this] { chooseKind(false); });
    connect(archive_, &QRadioButton::clicked, this, [this] { chooseKind(true); });
}

void FileKindTab::chooseKind(bool archive) {
    if (!fileBox_) return;
    const QString name = fileBox_->text();
    const QString otherDefault = archive ? defaultReportFileName() : defaultArchiveFileName();
    if (name.isEmpty() || name == otherDefault) {
        fileBox_->setText(archive ? defaultArchiveFileName() : defaultReportFileName());
    } else if (isArchiveFileName(name) != archive) {
        // The user's own name keeps its folder and stem with the chosen ending.
        const QFileInfo info(name);
        const QString stem = name.left(name.size() - info.fileName().size()) + info.completeBaseName();
        fileBox_->setText(stem + (archive ? QStringLiteral(".raf") : QStringLiteral(".pdf")));
    }
    // The last entry of the dialog's list is print to file.
    if (printers_ && printers_->count() > 0) printers_->setCurrentIndex(printers_->count() - 1);
}

void FileKindTab::followName() {
    const bool archive = fileBox_ && isArchiveFileName(fileBox_->text());
    archive_->setChecked(archive);
    pdf_->setChecked(!archive);
}

} // namespace vorda::report
