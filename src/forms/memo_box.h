#pragma once

#include <QPlainTextEdit>

namespace vorda::forms {

// Multi-line text box of the data windows. Enter belongs to the window, which
// moves the focus on; Ctrl+Enter starts a new line, as in the platform's
// multi-line boxes.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vorda::forms
