#include "message_loop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vorda::host {

// The window lives in the module's application object; Qt's loop is the
// only one there is here.
void runUntilWindowsClosed() {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return;
        QApplication::quit();
    });
    poll.start(100);
    QApplication::exec();
}

} // namespace vorda::host
