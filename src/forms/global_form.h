#pragma once

#include "data/client_data_set.h"

#include <QDialog>
#include <QStringList>

class QFrame;

namespace vorda::forms {

// Base of the module's data windows: single fixed border, centred on the
// screen (cascaded below one of them already there), button face, 8-pt sans
// font, the white tool-bar band at the top (derived windows put their buttons
// on ToolBar1) and Enter moving to the next control. A dialog, so that a
// window can be shown modal or modeless; while a modal dialog blocks it, a
// request to close it is refused.
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);

    // Runs for every character typed in the window before the focused control
    // sees it. Enter (13) moves to the next control in tab order and is
    // swallowed (Key becomes null); in a grid it selects the next column,
    // wrapping to the first, and stays Enter for the grid.
    void FormKeyPress(QObject* Sender, QChar& Key);

    // Each named field gets exactly Flags and is marked not required.
    // An unknown name throws the field-not-found error; fields named before it keep their flags.
    static void SetFlagField(data::ClientDataSet& DataSet, const QStringList& Field, data::ProviderFlags Flags);
    // Fields named in Keys (exact case) become the key; every other field leaves the
    // update condition. An empty list changes nothing.
    static void SetFlagKey(data::ClientDataSet& DataSet, const QStringList& Keys);

    QWidget* const Panel_ToolBar;
    QWidget* const Panel_TopToolBar;
    QWidget* const ToolBar1;
    QWidget* const Bevel_Panel;
    QFrame* const Panel_Separator_1;
    QFrame* const Template_Separator1;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveToScreenCentre();
    void moveFocusFromGrid();

    bool blocked_ = false;  // a modal dialog stands over the window
};

} // namespace vorda::forms
