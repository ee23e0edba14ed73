/*
 * Builds the preview dialog by hand: small helpers make named frames, labels, focus-less tool
 * buttons and menu actions, and the constructor stacks a tool bar, the viewer and a status strip.
 * Execute puts the report into the viewer and runs the dialog modally. The first non-spontaneous
 * show arms focusPending_, and the next window activation queues a tab-focus of the page box,
 * whose entered signal starts generating the report, at most once per showing while no run is
 * active. The page box doubles as the viewer's keyboard control: leaving it jumps to or awaits a
 * page, and its keys scroll and turn pages. An event filter on the page box and the viewer's
 * search box turns Esc into an undo when their text changed, and lets the context menu's shortcuts
 * win over the boxes' own keys.
 */
#include "forms/preview/preview_window.h"

#include "forms/beep.h"
#include "forms/event_guard.h"
#include "forms/module_frame.h"
#include "report/report.h"
#include "report/report_error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace vorda::forms {
namespace {

const QColor kNavy(0, 0, 128);

QFont sansSerif(int points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"), points);
    // Where that font is missing, its metric look-alike, as in the other windows.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    font.setBold(bold);
    return font;
}

// Sets the object name and hands the widget back, so creating and naming fit into one member
// initializer.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Child frame at a fixed geometry; lowered frames get a sunken panel border, the others keep
// QFrame's default of no frame.
QFrame* panel(QWidget* parent, const char* name, QRect geometry, bool lowered) {
    auto* frame = named(new QFrame(parent), name);
    frame->setGeometry(geometry);
    if (lowered) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

// The text color goes through the palette's WindowText role; adjustSize then fits the label to its
// caption at the given font.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint at, const QFont& font,
              const QColor& color) {
    auto* text = named(new QLabel(caption, parent), name);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, color);
    text->setPalette(palette);
    text->move(at);
    text->adjustSize();
    return text;
}

// A button that never takes the focus, like the tool bar's speed buttons.
QToolButton* speedButton(QWidget* parent, const char* name, QRect geometry, const QIcon& glyph, const QString& hint) {
    auto* button = named(new QToolButton(parent), name);
    button->setGeometry(geometry);
    button->setIcon(glyph);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

// Each button is 65 by 50 with its caption under a 24 by 24 icon, so callers place them side by
// side by `left`: Sair at 0, Imprime at 65, then the divider at 130.
QToolButton* toolBarButton(QWidget* parent, const char* name, int left, const QString& caption, const QIcon& glyph,
                           const QString& hint) {
    auto* button = speedButton(parent, name, QRect(left, 0, 65, 50), glyph, hint);
    button->setText(caption);  // "&" marks the Alt accelerator
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setFont(sansSerif(8, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(palette);
    return button;
}

// The action belongs to the menu; with the window shortcut context its key works anywhere in the
// window once the window also holds the action, which the constructor arranges with addActions.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    auto* action = named(new QAction(caption, menu), name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    return action;
}

QAction* menuSeparator(QMenu* menu, const char* name) {
    auto* action = named(new QAction(menu), name);
    action->setSeparator(true);
    menu->addAction(action);
    return action;
}

// True only for Ctrl alone, with the keypad flag ignored so Ctrl+End on the number pad counts, and
// only while no mouse button is held. Example: Ctrl+Shift+End fails here, so End then scrolls to
// the page's bottom instead of jumping to the last page.
bool exactlyCtrl(Qt::KeyboardModifiers modifiers) {
    return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier && QApplication::mouseButtons() == Qt::NoButton;
}

} // namespace

// Members are built in their declaration order, which this list follows, so each frame exists
// before the children made inside it (Panel4 before Panel2, ToolBar1 before its buttons).
// searchBox_ is taken from the viewer already built first.
TCF_Preview7::TCF_Preview7(QWidget* parent)
    : QDialog(parent),
      ppViewer1(named(new report::Viewer(this), "ppViewer1")),
      Panel1(named(new QFrame(this), "Panel1")),
      L_Status(label(Panel1, "L_Status", QStringLiteral("..."), QPoint(11, 2), sansSerif(8, true), Qt::black)),
      ToolBar1(named(new QFrame(this), "ToolBar1")),
      B_Imprime(toolBarButton(ToolBar1, "B_Imprime", 65, QStringLiteral("&Imprime"),
                              style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imprimir o relatório"))),
      ToolButton7(panel(ToolBar1, "ToolButton7", QRect(130, 0, 8, 50), false)),
      B_Sair(toolBarButton(ToolBar1, "B_Sair", 0, QStringLiteral("&Sair"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar a janela"))),
      Panel4(panel(ToolBar1, "Panel4", QRect(138, 0, 543, 50), false)),
      Panel2(panel(Panel4, "Panel2", QRect(0, 0, 155, 49), true)),
      SpeedButton3(speedButton(Panel2, "SpeedButton3", QRect(7, 20, 25, 25),
                               style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira página"))),
      SpeedButton4(speedButton(Panel2, "SpeedButton4", QRect(34, 20, 25, 25),
                               style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Página anterior"))),
      SpeedButton5(speedButton(Panel2, "SpeedButton5", QRect(98, 20, 25, 25),
                               style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima página"))),
      SpeedButton6(speedButton(Panel2, "SpeedButton6", QRect(125, 20, 25, 25),
                               style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última página"))),
      NumEdit1(named(new TNumEdit(Panel2), "NumEdit1")),
      Label2(label(Panel2, "Label2", QStringLiteral("Paginação"), QPoint(53, 2), sansSerif(8, false), kNavy)),
      Panel3(panel(Panel4, "Panel3", QRect(158, 0, 138, 49), true)),
      Label3(label(Panel3, "Label3", QStringLiteral("Zoom"), QPoint(51, 3), sansSerif(8, false), kNavy)),
      PopupMenu1(named(new QMenu(this), "PopupMenu1")),
      Imprime1(menuItem(PopupMenu1, "Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P))),
      N1(menuSeparator(PopupMenu1, "N1")),
      Irparapgina1(menuItem(PopupMenu1, "Irparapgina1", QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G))),
      Zoom1(menuItem(PopupMenu1, "Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z))),
      N3(menuSeparator(PopupMenu1, "N3")),
      Sair1(menuItem(PopupMenu1, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape))),
      ZoomComboBox(named(new QComboBox(Panel3), "ZoomComboBox")),
      searchBox_(ppViewer1->searchBox()) {
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
    setFont(sansSerif(8, false));
    resize(941, 658);

    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameStyle(QFrame::NoFrame);
    // A sunken line along the tool bar's foot; 4000 pixels wide so it spans any window width, the
    // tool bar clipping the rest.
    auto* bottomEdge = named(new QFrame(ToolBar1), "ToolBar1Edge");
    bottomEdge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bottomEdge->setGeometry(0, 53, 4000, 2);
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);

    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    // Goes through showInPageBox so pageInBox_ also becomes 1; an Esc before any page change then
    // restores 1.
    showInPageBox(1);
    NumEdit1->setFont(sansSerif(10, true));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    // A day of 1,020 pages needs four digits, more than the box's width shows.
    NumEdit1->setAutoHScroll(true);
    // A click readies the box for a new page number, as Tab does: typed
    // digits never mix with the page shown.
    NumEdit1->setSelectAllOnClick(true);

    ZoomComboBox->setGeometry(7, 21, 124, ZoomComboBox->sizeHint().height());
    ZoomComboBox->setEditable(false);
    ZoomComboBox->setToolTip(QStringLiteral("Zoom"));
    // ZoomComboBoxChange matches these captions by text, and FormShow selects index 0, page width,
    // which is also the viewer's starting setting below.
    ZoomComboBox->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                            QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                            QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                            QStringLiteral("150%")});

    ppViewer1->setDeadSpace(30);
    ppViewer1->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setZoomPercentage(100);
    ppViewer1->setZoomSetting(report::Viewer::zsPageWidth);

    Panel1->setFixedHeight(15);
    Panel1->setFrameStyle(QFrame::NoFrame);

    // No margins or spacing; the tool bar and status strip keep their fixed heights and stretch 1
    // gives the viewer all remaining height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    // The page box comes first in tab order, then the zoom list.
    setTabOrder(NumEdit1, ZoomComboBox);

    // The context menu's shortcuts work wherever the focus is in the window,
    // also in the page box and the text-search box, which would take Ctrl+Z
    // as their own Undo.
    addActions(PopupMenu1->actions());
    NumEdit1->installEventFilter(this);
    searchBox_->installEventFilter(this);
    // A right-click on the window opens the popup at the click, mapped to screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    wire();
}

void TCF_Preview7::wire() {
    // Turns a member handler into a slot: sender() is read while the signal is being dispatched
    // and passed on, and the call runs inside runHandler like every other handler here.
    const auto handle = [this](auto method) {
        return [this, method] {
            QObject* sender = this->sender();
            runHandler(this, [&] { (this->*method)(sender); });
        };
    };
    connect(NumEdit1, &TNumEdit::entered, this, handle(&TCF_Preview7::NumEdit1Enter));
    connect(NumEdit1, &TNumEdit::exited, this, handle(&TCF_Preview7::NumEdit1Exit));
    // keyDown carries the key and modifiers, so it needs its own lambda; the page box itself is
    // passed as Sender.
    connect(NumEdit1, &TNumEdit::keyDown, this, [this](int key, Qt::KeyboardModifiers shift) {
        runHandler(this, [&] { NumEdit1KeyDown(NumEdit1, key, shift); });
    });
    connect(ppViewer1, &report::Viewer::OnPageChange, this, handle(&TCF_Preview7::ppViewer1PageChange));
    connect(ppViewer1, &report::Viewer::OnStatusChange, this, handle(&TCF_Preview7::ppViewer1StatusChange));
    // An awaited page that never came is refused like a typed page that does not exist.
    connect(ppViewer1, &report::Viewer::pageAwaitedMissing, this, [this] { refusePage(); });
    // activated fires only on the user's choice, so changing the index in code sets no zoom.
    connect(ZoomComboBox, &QComboBox::activated, this, handle(&TCF_Preview7::ZoomComboBoxChange));
    connect(SpeedButton3, &QToolButton::clicked, this, handle(&TCF_Preview7::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, handle(&TCF_Preview7::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, handle(&TCF_Preview7::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, handle(&TCF_Preview7::SpeedButton6Click));
    connect(B_Imprime, &QToolButton::clicked, this, handle(&TCF_Preview7::B_ImprimeClick));
    connect(B_Sair, &QToolButton::clicked, this, handle(&TCF_Preview7::B_SairClick));
    connect(Imprime1, &QAction::triggered, this, handle(&TCF_Preview7::Imprime1Click));
    connect(Sair1, &QAction::triggered, this, handle(&TCF_Preview7::Sair1Click));
    connect(Irparapgina1, &QAction::triggered, this, handle(&TCF_Preview7::Irparapgina1Click));
    connect(Zoom1, &QAction::triggered, this, handle(&TCF_Preview7::Zoom1Click));
}

void TCF_Preview7::Execute(report::Report* report) {
    ppViewer1->setReport(report);
    // Maximized before the modal run so the window opens at full size; exec returns only after it
    // closes.
    setWindowState(windowState() | Qt::WindowMaximized);
    ModuleFrame::exec(*this);
}

void TCF_Preview7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show by the program resets Executed and arms the page box's entry.
    if (event->spontaneous()) return;
    runHandler(this, [this] { FormShow(this); });
    focusPending_ = true;
}

bool TCF_Preview7::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The page box is entered as the first control of the opened window, which
    // runs its enter handling (and the first generation) once the window is active.
    if (event->type() == QEvent::WindowActivate && focusPending_) {
        focusPending_ = false;
        // Queued so it runs after activation is finished. Clearing the focus first makes setFocus
        // a real focus change, so the box's enter handling runs even if it already held the focus.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (NumEdit1->hasFocus()) NumEdit1->clearFocus();
                NumEdit1->setFocus(Qt::TabFocusReason);
            },
            Qt::QueuedConnection);
    }
    return handled;
}

bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event) {
    // Both event types are checked because the shortcut system asks with ShortcutOverride before
    // any KeyPress reaches the box.
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    const auto escape = [event] {
        const auto* key = static_cast<const QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    };
    // Example: the box stands for page 3 and holds a typed 12; Esc restores 3 and the window stays
    // open. A second Esc finds nothing changed and falls through to the Sair shortcut.
    if (keyEvent && escape() && editChanged(watched)) {
        // The key goes to the box, not to "Sair".
        event->accept();
        if (event->type() == QEvent::KeyPress) undoEdit(watched);
        return true;
    }
    // Returning true with the override ignored keeps the box from claiming the key, so for
    // instance Ctrl+Z reaches the Zoom item rather than the box's undo.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* item : PopupMenu1->actions()) {
            if (!item->isSeparator() && item->shortcut() == pressed) {
                event->ignore();  // not the box's: the window's shortcut runs
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TCF_Preview7::editChanged(const QObject* edit) const {
    // Compares the parsed value, so retyping the page shown counts as unchanged; the search box
    // counts as changed whenever it holds any text.
    if (edit == NumEdit1) return NumEdit1->Value() != pageInBox_;
    return edit == searchBox_ && !searchBox_->text().isEmpty();
}

void TCF_Preview7::undoEdit(QObject* edit) {
    // Only the page box and the search box are filtered, so anything else here is the search box.
    if (edit == NumEdit1) showInPageBox(pageInBox_);
    else searchBox_->clear();
}

// Box and pageInBox_ change together; a setValue on the box alone would make editChanged report a
// change nobody typed.
void TCF_Preview7::showInPageBox(double page) {
    NumEdit1->setValue(page);
    pageInBox_ = page;
}

void TCF_Preview7::FormShow(QObject*) {
    Executed = false;
    // Back to page width on each showing; the blocker keeps the list's change signals from
    // reaching anyone meanwhile.
    const QSignalBlocker noChange(ZoomComboBox);
    ZoomComboBox->setCurrentIndex(0);
}

void TCF_Preview7::NumEdit1Enter(QObject*) {
    // The window answers while pages are made, so the page box may be entered
    // again meanwhile: that starts no second run.
    if (Executed || ppViewer1->generating()) return;
    report::Report* report = ppViewer1->report();
    if (!report) return;
    try {
        report->PrintToDevices();
    } catch (const report::Cancelled&) {
        return;  // the user closed the window while the report was being made
    }
    // Set only after a finished run: a cancelled one leaves Executed false, and other exceptions
    // pass on to runHandler before it.
    Executed = true;
}

void TCF_Preview7::done(int result) {
    // A run still going on under NumEdit1Enter is stopped before the dialog finishes.
    if (ppViewer1->generating()) ppViewer1->cancelGeneration();
    QDialog::done(result);
}

void TCF_Preview7::NumEdit1Exit(QObject*) {
    const double value = NumEdit1->Value();
    // Example: 2.5 throws with the text "2.5", always written with a point since the C locale is
    // used, whatever the system locale.
    if (value != std::floor(value)) {
        const QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
    }
    // Example with 40 pages made and generation still running: 12 goes to page 12, 75 is awaited.
    // Once generation has ended, 75 is refused, as are 0 and negatives at any time. The int
    // maximum keeps the cast defined.
    if (value >= 1 && value <= ppViewer1->pageCount()) {
        ppViewer1->GotoPage(static_cast<int>(value));
    } else if (value >= 1 && value <= std::numeric_limits<int>::max() && ppViewer1->generating()) {
        // Not made yet: shown as soon as it is.
        ppViewer1->awaitPage(static_cast<int>(value));
    } else {
        refusePage();
        return;
    }
    // Only a page that was accepted becomes the box's page; refusePage has already reset it
    // otherwise.
    pageInBox_ = value;
}

void TCF_Preview7::refusePage() {
    beep();
    showInPageBox(ppViewer1->absolutePageNo());
    // The whole text is selected so that the next digits typed replace it.
    NumEdit1->selectAll();
    ppViewer1->sayWhichPagesExist();
}

// keyDown comes before the box handles the key and never consumes it, so these moves happen
// alongside the box's own handling. Setting a scroll value beyond its range is clamped by the
// scroll bar.
void TCF_Preview7::NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const int bottom = v->maximum();  // Range - visible height
    switch (Key) {
    case Qt::Key_Return:
    // Return and Enter commit the typed page without leaving the box.
    case Qt::Key_Enter: NumEdit1Exit(Sender); break;
    case Qt::Key_PageUp:
        // At the top, PageUp turns to the previous page and shows its bottom; likewise PageDown at
        // the bottom turns to the next page and shows its top, so paging reads on continuously.
        // Otherwise it scrolls ten single steps, e.g. 200 pixels for a 20-pixel step.
        if (v->value() != 0) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else {
            ppViewer1->PriorPage();
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (v->value() == bottom) {
            ppViewer1->NextPage();
            v->setValue(0);
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        break;
    case Qt::Key_End:
        if (exactlyCtrl(Shift)) ppViewer1->LastPage();
        else v->setValue(bottom);
        break;
    case Qt::Key_Home:
        if (exactlyCtrl(Shift)) ppViewer1->FirstPage();
        else v->setValue(0);
        break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); break;
    default: break;
    }
}

// Keeps the box, and the page it stands for, in step with every page the viewer turns to, from any
// source.
void TCF_Preview7::ppViewer1PageChange(QObject*) { showInPageBox(ppViewer1->absolutePageNo()); }

void TCF_Preview7::ppViewer1StatusChange(QObject*) {
    // Resized because the label was fitted to its earlier, possibly shorter, text.
    L_Status->setText(ppViewer1->statusText());
    L_Status->adjustSize();
}

void TCF_Preview7::ZoomComboBoxChange(QObject*) {
    const QString chosen = ZoomComboBox->currentText();
    static const std::pair<const char*, int> percentages[] = {
        {"Tamanho Normal", 100}, {"10%", 10}, {"25%", 25}, {"50%", 50}, {"75%", 75}, {"100%", 100}, {"150%", 150}};
    if (chosen == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomSetting(report::Viewer::zsPageWidth);
    } else if (chosen == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomSetting(report::Viewer::zsWholePage);
    } else {
        for (const auto& [caption, percentage] : percentages) {
            if (chosen == QString::fromUtf8(caption)) {
                ppViewer1->setZoomPercentage(percentage);
                break;
            }
        }
    }
    // The focus goes back to the page box so the arrow and paging keys keep working on the viewer;
    // its entry starts no second run, since Executed or generating() stops it.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::SpeedButton3Click(QObject*) { ppViewer1->FirstPage(); }
void TCF_Preview7::SpeedButton4Click(QObject*) { ppViewer1->PriorPage(); }
void TCF_Preview7::SpeedButton5Click(QObject*) { ppViewer1->NextPage(); }
void TCF_Preview7::SpeedButton6Click(QObject*) { ppViewer1->LastPage(); }
void TCF_Preview7::B_ImprimeClick(QObject*) { ppViewer1->Print(); }
void TCF_Preview7::B_SairClick(QObject*) { close(); }
// Menu items click the tool bar buttons, so either way runs the same handler.
void TCF_Preview7::Imprime1Click(QObject*) { B_Imprime->click(); }
void TCF_Preview7::Sair1Click(QObject*) { B_Sair->click(); }
// Focusing the box runs its enter handling, which selects its whole text ready for a page number.
void TCF_Preview7::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TCF_Preview7::Zoom1Click(QObject*) { ZoomComboBox->setFocus(Qt::ShortcutFocusReason); }

} // namespace vorda::forms
