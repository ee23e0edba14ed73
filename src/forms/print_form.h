#pragma once

#include "forms/global_form.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrintDialog;
class QPrinter;
class QToolButton;

namespace vorda::report {
class Report;
}

namespace vorda::forms {

// Base of the report windows: preview, print and close buttons on the tool
// bar, a print dialog, a context menu mirroring the buttons, and a guard that
// lets one preview or print action run at a time.
//
// A derived window overrides B_VisualizaClick (and B_ImprimeClick where it
// prints), calling the base first; the buttons run them through the guard,
// with the clicked button as Sender.
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    using ClickEvent = std::function<void(QObject* Sender)>;

    explicit TCF_Print_Form7(QWidget* parent = nullptr);
    ~TCF_Print_Form7() override;

    // Printer dialog with page-range selection, created on first use.
    QPrintDialog* PrintDialog1();

    QToolButton* const B_Imprime;
    QToolButton* const B_Visualiza;
    QToolButton* const B_Sair;
    QFrame* const Template_Separator2;
    // Not attached to the window or any control: its items act only where a window attaches it.
    QMenu* const Print_PopupMenu;
    QAction* const Imprime1;
    QAction* const N2;
    QAction* const Sair1;
    QAction* const Visualiza1;

    // True while a guarded preview or print action runs.
    bool BotaoClicado() const { return BotaoClicado_; }

    // Hooks for the derived window's preview and print logic; the base does nothing.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Visualiza1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    // Runs the print dialog and ignores its result.
    void B_ConfiguraClick(QObject* Sender);
    void ToolButton6Click(QObject* Sender);
    // Shows Report in a new preview window (also stored in CF_Preview7) and
    // returns when the user closes it; the window is released on every path.
    void Preview(QObject* Sender, report::Report* Report);

protected:
    // Puts the guard in front of the handlers the two action buttons call.
    void FormCreate(QObject* Sender);

private:
    void VisualizaProtegidoClick(QObject* Sender);
    void ImprimeProtegidoClick(QObject* Sender);
    void runGuarded(const ClickEvent& handler, QObject* Sender);
    void bindClick(QToolButton* button, void (TCF_Print_Form7::*handler)(QObject*));

    ClickEvent EventoVisualizaFilho;
    ClickEvent EventoImprimeFilho;
    bool BotaoClicado_ = false;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintDialog> printDialog_;  // released before the printer it uses
};

} // namespace vorda::forms
