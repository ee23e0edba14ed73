// The module's own Qt application object and its last guard against failures.
#include "module/module_application.h"

#include "forms/event_guard.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <exception>

namespace vorda::module {

bool ModuleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // One box at a time: a failure that comes back with every event the
        // box lets through (a paint event's) would stack boxes without end.
        static bool showing = false;
        if (showing) return false;
        const QScopedValueRollback<bool> shown(showing, true);
        const auto* widget = qobject_cast<QWidget*>(receiver);
        forms::showFailure(widget ? widget->window() : nullptr, std::current_exception());
        return false;
    }
}

} // namespace vorda::module
