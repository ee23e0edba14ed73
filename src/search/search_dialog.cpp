#include "search/search_dialog.h"

#include "data/client_data_set.h"
#include "data/statement.h"
#include "forms/abort.h"
#include "forms/event_guard.h"
#include "forms/tool_button_style.h"
#include "search/wait_cursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorda::search {

namespace {

template <typename T>
T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(caption);
    forms::applyToolButtonStyle(button);
    return button;
}

// The case-mode choices, bold, one above the other at the search line's end.
QRadioButton* caseButton(QWidget* parent, const QString& name, const QString& caption, int top) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    font.setPointSize(8);
    font.setBold(true);
    auto* button = named(new QRadioButton(caption, parent), name);
    button->setGeometry(435, top, 83, 17);
    button->setFont(font);
    return button;
}

} // namespace

SearchDialog::SearchDialog(const QString& name, QSize clientSize, int topStripHeight, const QColor& topStripColour,
                           QWidget* parent)
    : QDialog(parent),
      query(named(new data::Query(nullptr, this), QStringLiteral("query"))),
      dspMain(named(new data::DataSetProvider(this), QStringLiteral("dspMain"))),
      cdsMain(named(new data::ClientDataSet(this), QStringLiteral("cdsMain"))),
      Panel_ToolBar(named(new QFrame(this), QStringLiteral("Panel_ToolBar"))),
      Panel_TopToolBar(named(new QFrame(Panel_ToolBar), QStringLiteral("Panel_TopToolBar"))),
      Bevel_Panel(named(new QFrame(Panel_ToolBar), QStringLiteral("Bevel_Panel"))),
      B_OK(toolButton(Panel_ToolBar, QStringLiteral("B_OK"), QStringLiteral("&OK"))),
      B_Cancela(toolButton(Panel_ToolBar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"))),
      B_Localiza(toolButton(Panel_ToolBar, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"))),
      Panel1(named(new QFrame(this), QStringLiteral("Panel1"))),
      ComboBox1(named(new QComboBox(Panel1), QStringLiteral("ComboBox1"))),
      ComboBox2(named(new QComboBox(Panel1), QStringLiteral("ComboBox2"))),
      Word_Search(named(new QLineEdit(Panel1), QStringLiteral("Word_Search"))),
      RadioMaiuscula(caseButton(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), 4)),
      RadioMinuscula(caseButton(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), 20)),
      RadioIdentico(caseButton(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), 36)),
      PopupMenu1(named(new QMenu(this), QStringLiteral("PopupMenu1"))),
      Pesquisar1(named(PopupMenu1->addAction(QStringLiteral("&Localizar")), QStringLiteral("Pesquisar1"))),
      N1(named(PopupMenu1->addSeparator(), QStringLiteral("N1"))),
      OK1(named(PopupMenu1->addAction(QStringLiteral("OK")), QStringLiteral("OK1"))),
      Cancela1(named(PopupMenu1->addAction(QStringLiteral("Cancela")), QStringLiteral("Cancela1"))),
      PopupMenu2(named(new QMenu(this), QStringLiteral("PopupMenu2"))),
      Localizar1(named(PopupMenu2->addAction(QStringLiteral("Localizar")), QStringLiteral("Localizar1"))) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));
    QFont windowFont;
    windowFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    windowFont.setPointSize(8);
    setFont(windowFont);
    resize(clientSize);

    dspMain->setDataSet(query);
    cdsMain->setProvider(dspMain);

    setUpToolBand(topStripHeight, topStripColour);
    setUpSearchControls();
    setUpMenus();
    Word_Search->setFocus();
}

void SearchDialog::setUpToolBand(int topStripHeight, const QColor& topStripColour) {
    Panel_ToolBar->setFixedHeight(37);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);

    Panel_TopToolBar->setFixedHeight(topStripHeight);
    Panel_TopToolBar->setAutoFillBackground(true);
    QPalette strip = Panel_TopToolBar->palette();
    strip.setColor(QPalette::Window, topStripColour);
    Panel_TopToolBar->setPalette(strip);

    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);

    auto* band = new QVBoxLayout(Panel_ToolBar);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    band->addWidget(Panel_TopToolBar);
    band->addStretch();
    band->addWidget(Bevel_Panel);

    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
}

void SearchDialog::createToolBar2() {
    ToolBar2 = named(new QWidget(Panel_ToolBar), QStringLiteral("ToolBar2"));
    ToolBar2->setGeometry(0, Panel_TopToolBar->maximumHeight(), width(), 29);
    ToolButton2 = named(new QFrame(ToolBar2), QStringLiteral("ToolButton2"));
    ToolButton2->setFrameShape(QFrame::VLine);
    ToolButton2->setFrameShadow(QFrame::Sunken);
    ToolButton2->setGeometry(130, 0, 8, 26);
    Panel2 = named(new QFrame(ToolBar2), QStringLiteral("Panel2"));
    Panel2->setGeometry(138, 0, 1, 26);
    for (QToolButton* button : {B_OK, B_Cancela, B_Localiza}) button->setParent(ToolBar2);
    B_OK->setGeometry(0, 0, 65, 26);
    B_Cancela->setGeometry(65, 0, 65, 26);
    B_Localiza->setGeometry(139, 0, 65, 26);
}

void SearchDialog::setUpSearchControls() {
    ComboBox1->setGeometry(2, 8, 145, 21);
    ComboBox2->setGeometry(152, 8, 81, 21);
    ComboBox2->addItems(SearchStatement::searchModes);
    Word_Search->setGeometry(237, 7, 196, 21);
    Word_Search->installEventFilter(this);
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { guarded([this] { Word_SearchChange(); }); });
    RadioMaiuscula->setChecked(true);
}

void SearchDialog::setUpMenus() {
    Pesquisar1->setShortcut(Qt::Key_F3);
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1->setShortcut(Qt::Key_Escape);
    // The shortcuts act anywhere in the window, as the form's menu keys do.
    for (QAction* action : {Pesquisar1, OK1, Cancela1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded([this] { Pesquisar1Click(); }); });
    connect(OK1, &QAction::triggered, this, [this] { guarded([this] { OK1Click(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { guarded([this] { Cancela1Click(); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // Enter in the search box is this menu's key; the box's key handler takes
    // it before the window's OK key can (see eventFilter).
    Localizar1->setShortcut(Qt::Key_Return);
    connect(Localizar1, &QAction::triggered, this, [this] { guarded([this] { Localizar1Click(); }); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

void SearchDialog::setConnection(data::Connection* connection) { query->setConnection(connection); }

QString SearchDialog::Predicado(const QString& operador, const QString& valor) const {
    return SearchStatement::predicado(operador, valor);
}

void SearchDialog::guarded(const std::function<void()>& handler) { forms::runHandler(this, handler); }

CaseMode SearchDialog::caseMode() const {
    if (RadioMinuscula->isChecked()) return CaseMode::Lower;
    if (RadioIdentico->isChecked()) return CaseMode::Identical;
    return CaseMode::Upper;
}

void SearchDialog::runStatement() {
    cdsMain->close();
    query->setLines(statement_.entries());
    cdsMain->open();
}

void SearchDialog::applySingleHitRule() {
    if (cdsMain->isEmpty()) return;
    cdsMain->first();
    if (cdsMain->recordCount() >= 2) throw forms::Abort();
    confirmSingleHit();
}

void SearchDialog::setSearchAvailable(bool available) {
    B_Localiza->setVisible(available);
    Panel1->setVisible(available);
    Pesquisar1->setEnabled(available);
}

void SearchDialog::fillFieldList(const QStringList& names, int chosen, int removed) {
    ComboBox1->clear();
    ComboBox1->addItems(names);
    int choice = chosen >= 0 && chosen < names.size() ? chosen : -1;
    if (removed >= 0 && removed < names.size()) {
        if (choice == removed) choice = -1;
        else if (choice > removed) --choice;
        ComboBox1->removeItem(removed);
    }
    ComboBox1->setCurrentIndex(choice);
}

void SearchDialog::chooseMode(int position) {
    ComboBox2->setCurrentIndex(position >= 0 && position < ComboBox2->count() ? position : -1);
}

void SearchDialog::B_LocalizaClick() {
    WaitCursor wait;
    statement_.applySearch(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), caseMode());
    runStatement();
    applySingleHitRule();
}

void SearchDialog::B_OKClick() { accept(); }

void SearchDialog::B_CancelaClick() { reject(); }

// F3 and Enter search even while the button is disabled (empty search box).
void SearchDialog::Pesquisar1Click() { B_LocalizaClick(); }

void SearchDialog::OK1Click() { B_OKClick(); }

void SearchDialog::Cancela1Click() { B_CancelaClick(); }

void SearchDialog::Localizar1Click() {
    B_LocalizaClick();
    grid()->setFocus();
}

void SearchDialog::Word_SearchKeyDown(int key) {
    // One Enter searches once, as the menu item does: search, then the grid.
    if (isEnter(key)) Localizar1Click();
}

void SearchDialog::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void SearchDialog::keepCaseButtonsInside() {
    // The designed place leaves the bold captions of a wider font against the
    // window's edge, or past it: the buttons move left as far as they need,
    // the search box giving way beside them.
    constexpr int kEdgeMargin = 6;
    constexpr int kGap = 2;
    const QList<QRadioButton*> buttons = {RadioMaiuscula, RadioMinuscula, RadioIdentico};
    int widest = 0;
    for (const QRadioButton* button : buttons) widest = std::max(widest, button->sizeHint().width());
    const int right = RadioMaiuscula->parentWidget()->width() - kEdgeMargin;
    const int left = std::min(RadioMaiuscula->x(), right - widest);
    for (QRadioButton* button : buttons) button->setGeometry(left, button->y(), right - left, button->height());
    if (Word_Search->parentWidget() == RadioMaiuscula->parentWidget() && Word_Search->geometry().right() >= left - kGap)
        Word_Search->resize(left - kGap - Word_Search->x(), Word_Search->height());
}

void SearchDialog::placeOverOpener() {
    // The window the user was in when the search opened; the owner when that
    // one is visible (the module's shared dialogs have a hidden owner); the
    // screen when neither is there.
    const QWidget* opener = QApplication::activeWindow();
    if ((!opener || opener == this) && parentWidget() && parentWidget()->window()->isVisible())
        opener = parentWidget()->window();
    if (opener == this) opener = nullptr;
    const QScreen* screen = opener ? opener->screen() : this->screen();
    const QRect available = screen->availableGeometry();
    QRect place(QPoint(0, 0), frameGeometry().size());
    place.moveCenter(opener ? opener->frameGeometry().center() : available.center());
    // Wholly on the screen, its title bar first, when the opener is near an edge.
    place.moveLeft(std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    move(place.topLeft());
}

void SearchDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) placeOverOpener();
    QDialog::showEvent(event);
    keepCaseButtonsInside();
    if (wordSearchMode_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grid()->setFocus();
    }
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key->key())) {
            // Claiming the override keeps the window's Enter (OK) from firing.
            event->accept();
            if (event->type() == QEvent::KeyPress) guarded([this, key] { Word_SearchKeyDown(key->key()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorda::search
