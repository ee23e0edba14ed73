// Windows that repaint while a handler waits for the database.
#include "forms/keep_painting.h"

#include "forms/abort.h"
#include "forms/module_frame.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace vorda::forms {

namespace {

// The host's code that runs in the pass may call LibExit: the statement and
// the handler then stop, before they let events through again or open a window.
void paintWhileWaiting() {
    if (!ModuleFrame::leaving()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (ModuleFrame::leaving()) throw Abort();
}

} // namespace

KeepPainting::KeepPainting() : pulse_(&paintWhileWaiting) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

KeepPainting::~KeepPainting() { QGuiApplication::restoreOverrideCursor(); }

} // namespace vorda::forms
