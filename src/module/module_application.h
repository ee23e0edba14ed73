#pragma once

#include <QApplication>

namespace vorda::module {

// The module's own application object, made when the host has none. A
// failure that reaches notify ends in the window layer's error box instead
// of the host's message loop. Only a safety net: every handler has its own
// guard, and on 32-bit Windows Qt's frames between notify and a handler
// need not pass an exception at all.
class ModuleApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vorda::module
