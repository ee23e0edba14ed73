// Messages from the host's loop on Windows: every window that Qt creates on
// the thread gets a window procedure of ours in front of Qt's, which runs
// Qt's with the host's floating-point settings set aside. Messages for the
// host that the module's loops take are dispatched with the host's settings.

#include "module/host_message_guard.h"

#include "module/host_floating_point.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorda::module {

namespace {

// Qt's window classes: "Qt" and its version for its windows ("Qt642QWindowIcon"),
// and the event dispatcher's message window.
bool isQtWindowClass(HWND window) {
    wchar_t name[128] = {};
    const std::wstring_view className(name, size_t(GetClassNameW(window, name, int(std::size(name)))));
    return (className.size() > 2 && className.starts_with(L"Qt") && className[2] >= L'0' && className[2] <= L'9')
           || className.starts_with(L"QEventDispatcherWin32_Internal_Widget");
}

// Qt's procedure is the class's: only the window's own is replaced.
LRESULT CALLBACK guardedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostFloatingPoint hostSettings;
    const auto qtProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(qtProc, window, message, wParam, lParam);
}

// Before the window's first message.
LRESULT CALLBACK watchWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        if (isQtWindowClass(window))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&guardedWindowProc));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

struct HostMessageGuard::Hook : QAbstractNativeEventFilter {
    HHOOK handle = nullptr;

    // Every message that a loop of Qt's takes comes here first. One for the
    // host's windows, or a timer of the host's with no window, is dispatched
    // here, the way Qt would, with the host's settings.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG") return false;
        MSG* msg = static_cast<MSG*>(message);
        if (msg->hwnd && isQtWindowClass(msg->hwnd)) return false;
        const HostCodeFloatingPoint hostSettings;
        TranslateMessage(msg);
        DispatchMessageW(msg);
        return true;
    }
};

HostMessageGuard::HostMessageGuard() : hook_(std::make_unique<Hook>()) {
    hook_->handle = SetWindowsHookExW(WH_CBT, &watchWindowCreation, nullptr, GetCurrentThreadId());
    if (!hook_->handle)
        throw std::runtime_error("SetWindowsHookEx(WH_CBT) failed: error " + std::to_string(GetLastError()));
}

HostMessageGuard::~HostMessageGuard() { UnhookWindowsHookEx(hook_->handle); }

void HostMessageGuard::coverModuleLoop() { QCoreApplication::instance()->installNativeEventFilter(hook_.get()); }

} // namespace vorda::module
