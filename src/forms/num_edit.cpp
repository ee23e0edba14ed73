#include "forms/num_edit.h"

#include "forms/beep.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vorda::forms {

namespace {

// The character the key-press chain is working on; null means nothing is typed.
// Shared by every box: keys are handled one at a time on the UI thread.
QChar CurrentKey;

constexpr QChar kNull{};
constexpr QChar kCtrlC{3};
constexpr QChar kBackspace{8};
constexpr QChar kEnter{13};
constexpr QChar kCtrlV{22};
constexpr QChar kCtrlX{24};

// Space the line edit keeps between its contents rectangle and the text.
constexpr int kTextHorizontalMargin = 2;

QChar decimalSeparator() { return QLocale().decimalPoint().at(0); }

// The character a key press types, as the system's edit control sees it;
// null for keys that type nothing (arrows, Delete, function keys, Alt+...).
QChar typedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Backspace) return kBackspace;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return kEnter;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::AltModifier) return kNull;
    if (modifiers & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
        return kNull;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0) < QChar(' ') || text.at(0) == QChar(127)) return kNull;
    return text.at(0);
}

QString formatNumber(double value, int decimals, bool grouped) {
    QLocale locale;
    locale.setNumberOptions(grouped ? locale.numberOptions() & ~QLocale::OmitGroupSeparator
                                    : locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    // A value that rounds to zero carries no sign.
    const QString sign = locale.negativeSign();
    if (text.startsWith(sign) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, sign.size());
    return text;
}

bool leavesTheControl(Qt::FocusReason reason) {
    // Switching to another window or opening a menu does not leave the control.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
}

void TNumEdit::setAlignment(Qt::AlignmentFlag alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
}

void TNumEdit::setDecimals(quint8 decimals) {
    const double value = Value();
    decimals_ = decimals;
    setText(fixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == showSeparator_) return;
    showSeparator_ = show;
    update();
}

double TNumEdit::Value() const {
    // A box whose text is still its own name holds no number yet.
    if (text() == objectName()) return 0;
    return TextToValue(text());
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus()) selectAll();
    update();
}

double TNumEdit::TextToValue(const QString& text) {
    const QChar separator = decimalSeparator();
    QString digits = QStringLiteral("0");
    bool hasSeparator = false;
    for (const QChar c : text) {
        if (c == separator && !hasSeparator) {
            digits += QLatin1Char('.');
            hasSeparator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    const double value = QLocale::c().toDouble(digits);
    return digits != QLatin1String("0") && text.startsWith(QLatin1Char('-')) ? -value : value;
}

QString TNumEdit::shownText() const { return formatNumber(Value(), decimals_, showSeparator_); }

QString TNumEdit::fixedText(double value) const { return formatNumber(value, decimals_, false); }

bool TNumEdit::wholeTextSelected() const { return selectedText().size() == text().size(); }

int TNumEdit::caretPosition() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    // Ctrl+A selects the number, as in any edit box, rather than typing a refused character.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const QChar typed = typedCharacter(*event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    CurrentKey = typed;
    FilterKey();
    if (CurrentKey == QLatin1Char('-')) ToggleSign();
    if (CurrentKey == decimalSeparator()) JumpToSeparator();
    if (!CurrentKey.isNull()) LimitDecimals();
    typeCurrentKey(event, typed);
}

void TNumEdit::refuseKey() {
    beep();
    CurrentKey = kNull;
}

void TNumEdit::FilterKey() {
    if (CurrentKey == QLatin1Char(',') || CurrentKey == QLatin1Char('.')) CurrentKey = decimalSeparator();
    const QChar key = CurrentKey;
    const bool allowed = key == kCtrlC || key == kBackspace || key == kCtrlV || key == kCtrlX
                      || key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.')
                      || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    if (!allowed) {
        refuseKey();
        return;
    }
    // Nothing may be typed in front of the minus sign.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-')) {
        refuseKey();
        return;
    }
    if (key == decimalSeparator() && decimals_ == 0) refuseKey();
}

void TNumEdit::ToggleSign() {
    if (wholeTextSelected()) return;
    const int length = text().size();
    const int caret = caretPosition();
    const double value = Value();
    if (value > 0) setText(QLatin1Char('-') + text());
    else if (value < 0) setText(text().mid(1));
    setCursorPosition(caret + text().size() - length);
    CurrentKey = kNull;
}

void TNumEdit::JumpToSeparator() {
    const int length = text().size();
    const int separatorPosition = text().indexOf(decimalSeparator()) + 1;
    if (wholeTextSelected()) return;
    if (separatorPosition > 0) {
        setCursorPosition(separatorPosition);
        CurrentKey = kNull;
        return;
    }
    const int caret = caretPosition();
    if (caret + decimals_ < length) {
        // The separator goes in at the caret with at most Decimals digits behind it.
        setText(text().left(caret + decimals_));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals() {
    const int length = text().size();
    const int separatorPosition = text().indexOf(decimalSeparator()) + 1;
    const int caret = cursorPosition();
    if (separatorPosition == 0 || caret < separatorPosition || length - separatorPosition < decimals_
        || hasSelectedText())
        return;
    if (caret < length) {
        // Make room at the end so that the count of decimals stays the same.
        if (CurrentKey != kBackspace) {
            setText(text().left(length - 1));
            setCursorPosition(caret);
        }
    } else if (CurrentKey != kBackspace) {
        refuseKey();
    }
}

void TNumEdit::typeCurrentKey(QKeyEvent* event, QChar typed) {
    if (CurrentKey.isNull()) {
        event->accept();
        return;
    }
    if (CurrentKey >= QLatin1Char(' ') && !takes(CurrentKey)) {
        beep();
        event->accept();
        return;
    }
    if (CurrentKey == kCtrlV) {
        pasteWhatFits();
        event->accept();
        return;
    }
    if (CurrentKey == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(CurrentKey));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

QRect TNumEdit::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect rect = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return rect.adjusted(kTextHorizontalMargin, 0, -kTextHorizontalMargin, 0);
}

bool TNumEdit::takes(const QString& typed) const {
    // Without horizontal scrolling the box takes no more than fits in its width.
    if (autoHScroll_) return true;
    QString result = text();
    const int start = caretPosition();
    result.replace(start, selectedText().size(), typed);
    return fontMetrics().horizontalAdvance(result) <= textRect().width();
}

void TNumEdit::pasteWhatFits() {
    // A paste, like typing, takes no more characters than fit in the box.
    QString pasted = QGuiApplication::clipboard()->text().trimmed();
    qsizetype fitting = pasted.size();
    while (fitting > 0 && !takes(pasted.left(fitting))) --fitting;
    if (fitting < pasted.size()) beep();
    if (fitting > 0) insert(pasted.left(fitting));
}

bool TNumEdit::CheckRange() const {
    if (maxValue_ == 0 && minValue_ == 0) return true;
    const double value = Value();
    return minValue_ <= value && value <= maxValue_;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    selectAllOnLeftPress_ = event->reason() == Qt::MouseFocusReason;
    // Coming back to a window that was left with the focus here enters nothing;
    // the first focus of a window that opens does.
    if (entered_) {
        QLineEdit::focusInEvent(event);
        return;
    }
    entered_ = true;
    setText(fixedText(Value()));
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!entered_ || !leavesTheControl(event->reason()) || !isVisible()) return;
    if (!CheckRange()) {
        if (onOutOfRange_) onOutOfRange_(this);
        else beep();
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    entered_ = false;
    update();
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    const bool selectAllAfter = selectAllOnLeftPress_ && event->button() == Qt::LeftButton;
    selectAllOnLeftPress_ = false;
    pressedAt_ = event->position().toPoint();
    QLineEdit::mousePressEvent(event);
    if (selectAllAfter) selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // On release, so that a hand that moves a pixel while clicking still selects the whole number.
    const bool click = (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance();
    if (selectAllOnClick_ && event->button() == Qt::LeftButton && click) selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect rect = textRect();
    painter.setClipRect(rect);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // A number wider than the box shows its beginning, as the scrolled edit does.
    const QString shown = shownText();
    const Qt::Alignment alignment = fontMetrics().horizontalAdvance(shown) > rect.width() ? Qt::AlignLeft : alignment_;
    painter.drawText(rect, alignment | Qt::AlignVCenter, shown);
}

} // namespace vorda::forms
