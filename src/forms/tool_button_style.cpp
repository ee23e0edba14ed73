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
    // Navy while it can be pressed; a disabled button keeps the style's grey.
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    // A speed button never takes the focus: Tab passes it by, Enter never presses it.
    button->setFocusPolicy(Qt::NoFocus);
}

} // namespace vorda::forms
