#pragma once

#include "report/output/file_kind.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vorda::report {

// The print dialog's "Arquivo" tab: what printing to a file writes, a PDF, a
// report archive (".raf", which the preview opens again) or, for a report
// that has one, a spreadsheet of its data (".xlsx"). The dialog's own
// file box holds the name and its ending decides the kind (printDocument);
// this tab proposes the name in the user's documents folder for each kind
// without choosing print to file over the user's printer, and choosing a
// kind here chooses print to file, as the dialog's own browse button does.
//
// `fileBox`, `printers` and `type` are the dialog's file box, printer list and
// the label that names what the chosen printer does (null where the
// platform's dialog has none: the tab then only shows the choice). The
// label names the printer's make and model for a printer, and the kind of
// file chosen while printing to a file, on every opening of the dialog.
class FileKindTab : public QWidget {
    Q_OBJECT
public:
    FileKindTab(QLineEdit* fileBox, QComboBox* printers, QLabel* type, bool offerSpreadsheet, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseKind(FileKind kind);
    void followName();
    void nameKind();

    // The dialog that opened the tab: it becomes the parent of the dialog's
    // own tab page, not of this tab, once the tab is handed to it.
    QPointer<QWidget> dialog_;
    QPointer<QLineEdit> fileBox_;
    QPointer<QComboBox> printers_;
    QPointer<QLabel> type_;
    std::map<FileKind, QRadioButton*> buttons_;
};

} // namespace vorda::report
