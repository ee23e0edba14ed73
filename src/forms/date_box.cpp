// The date box with masked input of the module's data windows.
#include "forms/date_box.h"

#include "forms/event_guard.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace vorda::forms {

namespace {

constexpr QChar kBlank = QLatin1Char('_');

bool isFieldLetter(QChar letter) {
    return letter == QLatin1Char('d') || letter == QLatin1Char('M') || letter == QLatin1Char('y');
}

// Every field letter becomes a digit place, every other character a literal of the mask.
QString maskFor(const QString& format) {
    static const QString maskMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString mask;
    for (const QChar letter : format) {
        if (isFieldLetter(letter)) {
            mask += QLatin1Char('0');
        } else {
            if (maskMeta.contains(letter)) mask += QLatin1Char('\\');
            mask += letter;
        }
    }
    return mask + QLatin1Char(';') + kBlank;
}

// A mask needs fields of fixed width: day and month of two digits, the year
// of four; quoted text of a Qt format becomes plain separators.
QString fixedWidth(const QString& format) {
    QString fixed;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (!quoted && isFieldLetter(c) && end < format.size() && format.at(end) == c) ++end;
        if (quoted || !isFieldLetter(c)) fixed += c;
        else fixed += QString(c).repeated(c == QLatin1Char('y') ? 4 : 2);
        i = end;
    }
    return fixed;
}

// The fixed format as QDate::toString reads it: every separator quoted.
QString quotedLiterals(const QString& format) {
    QString quoted;
    for (const QChar c : format) quoted += isFieldLetter(c) ? QString(c) : QStringLiteral("'%1'").arg(c);
    return quoted;
}

// The small arrow of a drop-down box, as the line box beside it shows.
QIcon dropDownArrow(const QColor& colour) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 8.5)}));
    return QIcon(picture);
}

// The format as a Portuguese-speaking user reads it: dd/mm/aaaa, joined so
// that a message wrapping its line never breaks it at a separator.
QString formatForUser(const QString& format) {
    constexpr QChar kWordJoiner{0x2060};
    QString shown;
    for (const QChar c : format) {
        shown += c == QLatin1Char('M') ? QLatin1Char('m') : c == QLatin1Char('y') ? QLatin1Char('a') : c;
        if (!isFieldLetter(c)) shown += kWordJoiner;
    }
    return shown;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent), calendar_(new QCalendarWidget(this)) {
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    // Month and day names and the week's first day as the users read them,
    // whatever locale the environment sets.
    calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& chosen) {
        calendar_->hide();
        setDate(chosen);
    });
    connect(calendar_, &QCalendarWidget::activated, calendar_, &QCalendarWidget::clicked);

    QAction* open = addAction(dropDownArrow(palette().color(QPalette::ButtonText)), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("openCalendar"));
    open->setToolTip(QStringLiteral("Abrir o calendário"));
    connect(open, &QAction::triggered, this, &DateBox::showCalendar);

    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void DateBox::setDate(const QDate& date) {
    const bool changed = date != date_;
    date_ = date;
    showDate();
    if (changed) emit dateChanged(date_);
}

void DateBox::setDisplayFormat(const QString& format) {
    format_ = fixedWidth(format);
    setInputMask(maskFor(format_));
    showDate();
}

void DateBox::showDate() { setText(date_.isValid() ? date_.toString(quotedLiterals(format_)) : QString()); }

QDate DateBox::typedDate() const {
    // The mask keeps every character at its place in the format, so each
    // field is read at the places of its letters.
    const QString shown = displayText();
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype start = 0; start < format_.size();) {
        const QChar letter = format_.at(start);
        qsizetype end = start;
        while (end < format_.size() && format_.at(end) == letter) ++end;
        if (isFieldLetter(letter)) {
            const QString digits = shown.mid(start, end - start).remove(kBlank).trimmed();
            // A field left blank, or a year not written in full, is no date.
            if (digits.isEmpty() || (letter == QLatin1Char('y') && digits.size() < end - start)) return {};
            const int value = digits.toInt();
            (letter == QLatin1Char('d') ? day : letter == QLatin1Char('M') ? month : year) = value;
        }
        start = end;
    }
    return QDate(year, month, day);
}

bool DateBox::takeText() {
    const QDate typed = typedDate();
    if (typed.isValid()) {
        setDate(typed);
        return true;
    }
    // What was typed, without the blanks of the places left empty.
    const QString shown = text();
    const QString kept = date_.isValid() ? date_.toString(quotedLiterals(format_)) : QStringLiteral("nenhuma");
    const QString why = std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); })
                            ? QStringLiteral("A data não foi informada.")
                            : QStringLiteral("\"%1\" não é uma data válida.").arg(shown);
    showDate();
    refusing_ = true;
    showErrorBox(window(), QStringLiteral("%1\nDigite dia, mês e ano de uma data que exista, no formato %2.\n"
                                          "A data anterior (%3) foi mantida.")
                               .arg(why, formatForUser(format_), kept));
    refusing_ = false;
    return false;
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The window losing activation or a popup opening is no leaving; nor is
    // the refusal's own message box.
    const Qt::FocusReason reason = event->reason();
    if (refusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (takeText()) return;
    // Back to the box, in the window the message box was over.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming in from the keyboard the date is typed anew: the first digit
    // clears it. A click puts the caret where the digits are to change.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        selectAll();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && !typed.at(0).isDigit() && format_.contains(typed.at(0)) && !hasSelectedText()) {
        closeField();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::closeField() {
    // A separator typed inside a field ends it: "1/3/2026" reads 01/03/2026.
    const int caret = cursorPosition();
    if (caret >= format_.size() || !isFieldLetter(format_.at(caret))) return;  // at a separator: already past it
    qsizetype start = caret;
    while (start > 0 && format_.at(start - 1) == format_.at(caret)) --start;
    qsizetype end = caret;
    while (end < format_.size() && format_.at(end) == format_.at(caret)) ++end;
    if (caret == start) return;  // nothing typed in it yet: the separator is the one already there
    QString shown = displayText();
    const QString digits = shown.mid(start, caret - start).remove(kBlank);
    // A year is not padded: one typed short stays short and is refused.
    const QString field = format_.at(caret) == QLatin1Char('y') ? digits.leftJustified(end - start, kBlank)
                                                                : digits.rightJustified(end - start, QLatin1Char('0'));
    shown.replace(start, end - start, field);
    setText(shown);
    setCursorPosition(int(std::min<qsizetype>(end + 1, format_.size())));
}

void DateBox::showCalendar() {
    if (!takeText()) return;
    if (date_.isValid()) calendar_->setSelectedDate(date_);
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

} // namespace vorda::forms
