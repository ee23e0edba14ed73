#pragma once

#include <QLineEdit>

#include <functional>

namespace vorda::forms {

// Handler of a plain notification; Sender is the object that raised it.
using NotifyEvent = std::function<void(QObject* Sender)>;

// Single-line box for one decimal number. With the focus it shows the number
// as plain editable text and lets through only what can make up a number;
// without the focus it paints the number formatted. Numbers follow the
// system's number format (QLocale()).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Horizontal alignment of the number: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::AlignmentFlag Alignment() const { return alignment_; }
    void setAlignment(Qt::AlignmentFlag alignment);

    quint8 Decimals() const { return decimals_; }
    void setDecimals(quint8 decimals);

    // Both bounds 0: no range check; otherwise both apply.
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    // Digit grouping in the painted text.
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Off (as designed): the box takes no more characters than fit in its
    // width. On: its text scrolls, as a standard edit box's does, and it
    // takes any number of them.
    bool autoHScroll() const { return autoHScroll_; }
    void setAutoHScroll(bool on) { autoHScroll_ = on; }

    // Off (as designed): a click into the box from elsewhere selects its
    // whole text, a second click places the caret. On: every click selects
    // the whole text, ready to be typed over; a drag still selects part.
    bool selectAllOnClick() const { return selectAllOnClick_; }
    void setSelectAllOnClick(bool on) { selectAllOnClick_ = on; }

    double Value() const;
    void setValue(double value);

    // Called when leaving fails the range check; without it the check beeps.
    const NotifyEvent& OnOutOfRange() const { return onOutOfRange_; }
    void setOnOutOfRange(NotifyEvent handler) { onOutOfRange_ = std::move(handler); }

    // The number a text stands for: digits and the first decimal separator
    // count, everything else is skipped; a leading "-" makes it negative.
    static double TextToValue(const QString& text);

    // The text painted while the control has no focus.
    QString shownText() const;

signals:
    // The focus came in from another control: the text is already the fixed
    // format; the whole text is selected right after.
    void entered();
    // The focus went to another control and the range check passed.
    void exited();
    // Every key pressed, before the control handles it; never consumes it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The key-press chain, working on the shared current key.
    void FilterKey();
    void ToggleSign();
    void JumpToSeparator();
    void LimitDecimals();
    void refuseKey();
    void typeCurrentKey(QKeyEvent* event, QChar typed);

    bool CheckRange() const;
    QString fixedText(double value) const;
    bool wholeTextSelected() const;
    int caretPosition() const;
    bool takes(const QString& typed) const;
    void pasteWhatFits();
    QRect textRect() const;

    Qt::AlignmentFlag alignment_ = Qt::AlignRight;
    quint8 decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    bool autoHScroll_ = false;
    bool selectAllOnClick_ = false;
    QPoint pressedAt_;
    NotifyEvent onOutOfRange_;
    bool entered_ = false;            // between enter handling and a passed exit
    bool selectAllOnLeftPress_ = false;
};

} // namespace vorda::forms
