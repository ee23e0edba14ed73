#include "forms/tool_button_style.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QToolButton>

namespace vorda::forms {

void applyToolButtonStyle(QToolButton* button) {
    button->setAutoRaise(true);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
}

} // namespace vorda::forms
