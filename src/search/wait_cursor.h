#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vorda::search {

// The hourglass while database work runs; the cursor comes back on every way
// out of the scope, exceptions included.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vorda::search
