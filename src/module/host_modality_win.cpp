// Modality for the host on Windows: the host's own windows of the thread are
// disabled while the module's modal window is up, and that window is owned by
// the host's active window.

#include "module/host_modality.h"

#include <QTimer>

#include <windows.h>

#include <vector>

namespace vorda::module {

struct HostModality::HostWindows {
    HWND active = nullptr;
    std::vector<HWND> disabled;
};

namespace {

bool isModuleWindow(HWND window) { return QWidget::find(WId(window)) != nullptr; }

BOOL CALLBACK disableHostWindow(HWND window, LPARAM windows) {
    if (IsWindowVisible(window) && IsWindowEnabled(window) && !isModuleWindow(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    }
    return TRUE;
}

} // namespace

HostModality::HostModality(QWidget* window) : host_(std::make_unique<HostWindows>()) {
    const HWND active = GetActiveWindow();
    if (active && !isModuleWindow(active)) host_->active = active;
    EnumThreadWindows(GetCurrentThreadId(), &disableHostWindow, reinterpret_cast<LPARAM>(&host_->disabled));
    if (!host_->active) return;
    // Qt sets a top-level window's owner from its own windows whenever it
    // shows it, so the host's window becomes the owner once it is shown.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), owner = host_->active] {
        if (window && window->isVisible() && IsWindow(owner))
            SetWindowLongPtrW(HWND(window->winId()), GWLP_HWNDPARENT, LONG_PTR(owner));
    });
}

HostModality::~HostModality() {
    for (HWND window : host_->disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (host_->active && IsWindow(host_->active)) {
        SetActiveWindow(host_->active);
        SetForegroundWindow(host_->active);
    }
}

} // namespace vorda::module
