#include "forms/global_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace vorda::forms {

namespace {

constexpr QChar kEnter{13};
constexpr QChar kLineFeed{10};
constexpr int kClientWidth = 615;
constexpr int kClientHeight = 335;
constexpr int kToolBarBandHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kToolBarTop = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelTop = 34;
constexpr int kBevelHeight = 3;
constexpr int kToolBarRowTop = 2;
constexpr int kToolBarRowHeight = 26;
// How far a window goes from one of the module's windows it would cover exactly.
constexpr QPoint kCascade{24, 24};

// Separates the tool bar from the window's content with a line along its bottom edge.
class BottomLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void paintWhite(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont windowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // Where that font is missing, its metric look-alike.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    font.setPointSize(8);
    return font;
}

// The character a key press types, Enter included; null for keys that type
// nothing. As on the platform, Shift+Enter types Enter, Ctrl+Enter a line feed
// (which starts a new line in a multi-line box) and Alt+Enter nothing.
QChar typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (event.modifiers() & Qt::AltModifier) return {};
        return event.modifiers() & Qt::ControlModifier ? kLineFeed : kEnter;
    }
    return event.text().isEmpty() ? QChar() : event.text().at(0);
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Panel_ToolBar(named(new QWidget(this), "Panel_ToolBar")),
      Panel_TopToolBar(named(new QWidget(Panel_ToolBar), "Panel_TopToolBar")),
      ToolBar1(named(new QWidget(Panel_ToolBar), "ToolBar1")),
      Bevel_Panel(named(new BottomLine(Panel_ToolBar), "Bevel_Panel")),
      Panel_Separator_1(named(new QFrame(ToolBar1), "Panel_Separator_1")),
      Template_Separator1(named(new QFrame(ToolBar1), "Template_Separator1")) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        windowPalette.setColor(role, Qt::black);
    setPalette(windowPalette);
    setFont(windowFont());

    paintWhite(Panel_ToolBar);
    paintWhite(Panel_TopToolBar);
    paintWhite(ToolBar1);
    paintWhite(Panel_Separator_1);
    Template_Separator1->setGeometry(0, kToolBarRowTop, 4, kToolBarRowHeight);
    Panel_Separator_1->setGeometry(4, kToolBarRowTop, 1, kToolBarRowHeight);

    resize(kClientWidth, kClientHeight);
    // Key preview: the window sees each key before the focused control.
    qApp->installEventFilter(this);
}

void TCF_Global_Form7::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    Panel_ToolBar->setGeometry(0, 0, w, kToolBarBandHeight);
    Panel_TopToolBar->setGeometry(0, 0, w, kTopStripHeight);
    ToolBar1->setGeometry(0, kToolBarTop, w, kToolBarHeight);
    Bevel_Panel->setGeometry(0, kBevelTop, w, kBevelHeight);
}

void TCF_Global_Form7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    setFixedSize(size());
    moveToScreenCentre();
}

void TCF_Global_Form7::moveToScreenCentre() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QPoint place = available.center() - QPoint(width() / 2, height() / 2);
    // A window of the module already there would be hidden exactly: this one
    // goes below and to the right of it, as the platform cascades windows.
    const auto taken = [this](const QPoint& at) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [this, at](const QWidget* window) {
            return window != this && window->isVisible() && qobject_cast<const TCF_Global_Form7*>(window)
                   && window->pos() == at;
        });
    };
    while (taken(place) && available.contains(QRect(place + kCascade, size()))) place += kCascade;
    move(place);
}

bool TCF_Global_Form7::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) blocked_ = true;
    else if (event->type() == QEvent::WindowUnblocked) blocked_ = false;
    return QDialog::event(event);
}

void TCF_Global_Form7::closeEvent(QCloseEvent* event) {
    // As the platform does for an owner window that a modal dialog disables:
    // the request is dropped, not kept for when the dialog closes.
    if (blocked_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent* event) {
    // A form, not a dialog: Esc does not close it and Enter presses no default button.
    QWidget::keyPressEvent(event);
}

bool TCF_Global_Form7::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // Only the first delivery, to the focused control, not the way back up to its parents.
    QWidget* focused = QApplication::focusWidget();
    if (widget != (focused ? focused : this)) return false;

    QChar key = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (key.isNull()) return false;
    FormKeyPress(widget, key);
    return key.isNull();
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& Key) {
    if (Key != kEnter) return;
    if (qobject_cast<QTableView*>(focusWidget())) {
        moveFocusFromGrid();
        return;
    }
    Key = QChar();
    focusNextChild();
}

void TCF_Global_Form7::moveFocusFromGrid() {
    auto* grid = static_cast<QTableView*>(focusWidget());
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0) return;
    const QModelIndex current = grid->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int next = column < model->columnCount() - 1 ? column + 1 : 0;
    grid->setCurrentIndex(model->index(current.isValid() ? current.row() : 0, next));
}

void TCF_Global_Form7::SetFlagField(data::ClientDataSet& DataSet, const QStringList& Field, data::ProviderFlags Flags) {
    for (const QString& name : Field) {
        data::Field& field = DataSet.fieldByName(name);
        field.setProviderFlags(Flags);
        field.setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(data::ClientDataSet& DataSet, const QStringList& Keys) {
    if (Keys.isEmpty()) return;
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        data::Field& field = DataSet.field(i);
        if (Keys.contains(field.fieldName(), Qt::CaseSensitive))
            field.setProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey);
        else
            field.setProviderFlags(field.providerFlags() & ~data::pfInWhere);
    }
}

} // namespace vorda::forms
