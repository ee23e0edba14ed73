// Windows that repaint while a handler waits for the database.
#include "forms/keep_painting.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace vorda::forms {

KeepPainting::KeepPainting()
    : pulse_([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

KeepPainting::~KeepPainting() { QGuiApplication::restoreOverrideCursor(); }

} // namespace vorda::forms
