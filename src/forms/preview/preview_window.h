#pragma once

#include "forms/num_edit.h"
#include "report/viewer/viewer.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace vorda::report {
class Report;
}

namespace vorda::forms {

// The preview window: generates a report into its viewer when it opens and
// lets the user page, jump to a page, zoom, print and close. Used once per
// preview and released by whoever created it.
class TCF_Preview7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview7(QWidget* parent = nullptr);

    // Shows the window modally with `report` in its viewer; returns when it closes.
    void Execute(report::Report* report);

    report::Viewer* const ppViewer1;
    QFrame* const Panel1;
    QLabel* const L_Status;
    QFrame* const ToolBar1;
    QToolButton* const B_Imprime;
    QFrame* const ToolButton7;
    QToolButton* const B_Sair;
    QFrame* const Panel4;
    QFrame* const Panel2;
    QToolButton* const SpeedButton3;
    QToolButton* const SpeedButton4;
    QToolButton* const SpeedButton5;
    QToolButton* const SpeedButton6;
    TNumEdit* const NumEdit1;
    QLabel* const Label2;
    QFrame* const Panel3;
    QLabel* const Label3;
    QMenu* const PopupMenu1;
    QAction* const Imprime1;
    QAction* const N1;
    QAction* const Irparapgina1;
    QAction* const Zoom1;
    QAction* const N3;
    QAction* const Sair1;
    QComboBox* const ZoomComboBox;

    // True once the report has been generated since the window was last shown.
    bool Executed = false;

    void FormShow(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void ZoomComboBoxChange(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);

    // Closing the window while the report is being made cancels the run first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    // A page that cannot be shown: beeps, puts the page on screen back into
    // the page box and says in the status line which pages there are.
    void refusePage();
    // The page box shows `page` as the page it stands for.
    void showInPageBox(double page);
    // Esc in the page box or the text-search box after their text changed
    // undoes that, rather than closing the window; false when unchanged.
    bool editChanged(const QObject* edit) const;
    void undoEdit(QObject* edit);

    QLineEdit* const searchBox_;
    double pageInBox_ = 1;       // the page the page box stands for, before any typing
    bool focusPending_ = false;  // the page box is entered once the shown window is active
};

// The preview window most recently created; its creators store it here.
inline QPointer<TCF_Preview7> CF_Preview7;

} // namespace vorda::forms
