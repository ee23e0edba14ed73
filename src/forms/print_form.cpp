/*
 * Base report window: a tool bar with Visualiza, Imprime and Sair buttons and a popup menu whose
 * items click those buttons. The constructor binds Sair and calls FormCreate, which binds
 * Visualiza and Imprime to guarded handlers. Each guarded click takes the focus first so a
 * control's exit handling runs, refuses to start while another click is running or the module is
 * being left, and then calls EventoVisualizaFilho or EventoImprimeFilho, which by default reach
 * B_VisualizaClick and B_ImprimeClick, both empty here. Preview runs a preview window modally, and
 * PrintDialog1 builds the printer and its dialog on first use.
 */
#include "forms/print_form.h"

#include "forms/abort.h"
#include "forms/event_guard.h"
#include "forms/module_frame.h"
#include "forms/preview/preview_window.h"
#include "forms/tool_button_style.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace vorda::forms {

namespace {

// Buttons and dividers share one row: 2 pixels from the top and 26 high; buttons are 65 wide.
constexpr int kButtonTop = 2;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 26;

QToolButton* toolBarButton(QWidget* toolBar, const char* name, int left, const QString& caption,
                           const QString& hint) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, kButtonTop, kButtonWidth, kButtonHeight);
    button->setText(caption);  // "&" marks the Alt accelerator
    button->setToolTip(hint);
    applyToolButtonStyle(button);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

QFrame* divider(QWidget* toolBar, int left, int width) {
    auto* frame = new QFrame(toolBar);
    frame->setObjectName(QStringLiteral("Template_Separator2"));
    frame->setGeometry(left, kButtonTop, width, kButtonHeight);
    return frame;
}

// Only creates the action, owned by the menu; the constructor adds the actions in its own order.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QAction* menuSeparator(QMenu* menu, const char* name) {
    auto* action = new QAction(menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setSeparator(true);
    return action;
}

// Releases a window once the current event has been handled.
struct DeferredRelease {
    // deleteLater waits until control is back in the event loop, so a window is not deleted while
    // its own handlers are still on the stack.
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent)
    : TCF_Global_Form7(parent),
      B_Imprime(toolBarButton(ToolBar1, "B_Imprime", 70, QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"))),
      B_Visualiza(toolBarButton(ToolBar1, "B_Visualiza", 5, QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"))),
      B_Sair(toolBarButton(ToolBar1, "B_Sair", 143, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"))),
      Template_Separator2(divider(ToolBar1, 135, 8)),
      Print_PopupMenu(new QMenu(this)),
      Imprime1(menuItem(Print_PopupMenu, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P))),
      N2(menuSeparator(Print_PopupMenu, "N2")),
      Sair1(menuItem(Print_PopupMenu, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4))),
      Visualiza1(menuItem(Print_PopupMenu, "Visualiza1", QStringLiteral("&Visualiza"),
                          QKeySequence(Qt::CTRL | Qt::Key_I))) {
    setWindowTitle(QStringLiteral("Relatorio"));
    // A fixed-size dialog frame with a title, system menu and close button only, no minimize or
    // maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(481, 199);

    Print_PopupMenu->setObjectName(QStringLiteral("Print_PopupMenu"));
    Print_PopupMenu->addActions({Visualiza1, Imprime1, N2, Sair1});
    connect(Visualiza1, &QAction::triggered, this, [this] { runHandler(this, [this] { Visualiza1Click(Visualiza1); }); });
    connect(Imprime1, &QAction::triggered, this, [this] { runHandler(this, [this] { Imprime1Click(Imprime1); }); });
    connect(Sair1, &QAction::triggered, this, [this] { runHandler(this, [this] { Sair1Click(Sair1); }); });
    // Only Sair is bound here; Visualiza and Imprime get their guarded handlers in FormCreate.
    bindClick(B_Sair, &TCF_Print_Form7::B_SairClick);

    FormCreate(this);
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

// The button is passed as Sender, and the handler runs inside runHandler.
void TCF_Print_Form7::bindClick(QToolButton* button, void (TCF_Print_Form7::*handler)(QObject*)) {
    connect(button, &QToolButton::clicked, this,
            [this, button, handler] { runHandler(this, [&] { (this->*handler)(button); }); });
}

void TCF_Print_Form7::FormCreate(QObject*) {
    QCoreApplication::processEvents();
    // Dispatched when called, so they reach the most derived window's overrides.
    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    bindClick(B_Visualiza, &TCF_Print_Form7::VisualizaProtegidoClick);
    bindClick(B_Imprime, &TCF_Print_Form7::ImprimeProtegidoClick);
    // Starts with no click running.
    BotaoClicado_ = false;
}

void TCF_Print_Form7::VisualizaProtegidoClick(QObject* Sender) { runGuarded(EventoVisualizaFilho, Sender); }

void TCF_Print_Form7::ImprimeProtegidoClick(QObject* Sender) { runGuarded(EventoImprimeFilho, Sender); }

void TCF_Print_Form7::runGuarded(const ClickEvent& handler, QObject* Sender) {
    // The focused control loses the focus first, so that its exit handling runs before the action.
    setFocus(Qt::OtherFocusReason);
    // A control that refused what was typed in it (and said why) keeps the focus: nothing runs.
    if (focusWidget() != this) throw Abort();
    // A click arriving while another guarded handler is still running starts nothing.
    if (BotaoClicado_) throw Abort();
    // A click that was still on its way when LibExit came starts nothing.
    if (ModuleFrame::leaving()) throw Abort();
    // The flag is cleared on a normal return and on any exception, so a failed action does not
    // leave both buttons refusing every later click.
    BotaoClicado_ = true;
    try {
        handler(Sender);
    } catch (...) {
        BotaoClicado_ = false;
        throw;
    }
    BotaoClicado_ = false;
}

// Empty defaults: until EventoVisualizaFilho or EventoImprimeFilho is set to something else, a
// click runs the guards and does nothing more.
void TCF_Print_Form7::B_VisualizaClick(QObject*) {}

void TCF_Print_Form7::B_ImprimeClick(QObject*) {}

void TCF_Print_Form7::B_SairClick(QObject*) { close(); }

void TCF_Print_Form7::Visualiza1Click(QObject*) { B_Visualiza->click(); }

void TCF_Print_Form7::Imprime1Click(QObject*) { B_Imprime->click(); }

void TCF_Print_Form7::Sair1Click(QObject*) { B_Sair->click(); }

// Runs the print settings dialog modally, creating it on first use.
void TCF_Print_Form7::B_ConfiguraClick(QObject*) { ModuleFrame::exec(*PrintDialog1()); }

void TCF_Print_Form7::ToolButton6Click(QObject*) { close(); }

void TCF_Print_Form7::Preview(QObject*, report::Report* Report) {
    // Owned by the application, not by this window.
    const std::unique_ptr<TCF_Preview7, DeferredRelease> preview(new TCF_Preview7());
    CF_Preview7 = preview.get();
    preview->Execute(Report);
}

QPrintDialog* TCF_Print_Form7::PrintDialog1() {
    // Built once; the printer lives as long as the dialog that prints to it, and page-range
    // selection is switched on.
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>();
        printDialog_ = std::make_unique<QPrintDialog>(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_.get();
}

} // namespace vorda::forms
