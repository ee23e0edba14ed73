#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace vorda::forms {

// Date box with masked input: the separators stand in the box, digits fill
// the blanks wherever the caret is (after a click too), and a typed separator
// is taken as the one already there, so a date reads the same typed with or
// without slashes. The date changes only when the text is taken, as the focus
// leaves the box: text that is not a date of the calendar (31/02, a blank
// field) is refused with a message, and the box goes back to the date it had
// and keeps the focus. Alt+Down, F4 or the button at the right end opens a
// calendar to pick from.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date last taken.
    QDate date() const { return date_; }
    void setDate(const QDate& date);

    // A Qt date format of day, month and year ("dd'/'MM'/'yyyy"); the box
    // keeps it with fields of fixed width and plain separators ("dd/MM/yyyy").
    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format);

    // Takes the text typed: true when it is a date (or unchanged); otherwise
    // says why in a message box, shows the previous date again and returns false.
    bool takeText();

    // Opens the calendar on the current date.
    void showCalendar();

signals:
    void dateChanged(const QDate& date);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The date the text stands for; invalid when it is none.
    QDate typedDate() const;
    void showDate();
    void closeField();

    QString format_;
    QDate date_;
    QCalendarWidget* const calendar_;
    bool refusing_ = false;  // while the refusal's message box is up
};

} // namespace vorda::forms
