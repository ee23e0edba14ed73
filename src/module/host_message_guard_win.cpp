// Messages from the host's loop on Windows: every window that Qt creates on
// the thread gets a window procedure of ours in front of Qt's, which runs
// Qt's with the host's floating-point settings set aside. Messages for the
// host that the module's loops take are dispatched with the host's settings,
// and so are those that Windows' own loops take inside the module's frames.

#include "module/host_message_guard.h"

#include "module/host_floating_point.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorda::module {

namespace {

std::wstring_view className(HWND window, wchar_t (&name)[128]) {
    return std::wstring_view(name, size_t(GetClassNameW(window, name, int(std::size(name)))));
}

// Qt's window classes: "Qt" and its version for its windows ("Qt642QWindowIcon"),
// and the event dispatcher's message window.
bool isQtWindowClass(HWND window) {
    wchar_t name[128] = {};
    const std::wstring_view windowClass = className(window, name);
    return (windowClass.size() > 2 && windowClass.starts_with(L"Qt") && windowClass[2] >= L'0' && windowClass[2] <= L'9')
           || windowClass.starts_with(L"QEventDispatcherWin32_Internal_Widget");
}

// A window of the module's: Qt's, or one of the system's that the module
// opened and that its loops serve (the print dialog, a file dialog, their
// controls and tips, a menu).
bool isModuleWindow(HWND window) {
    const HWND root = GetAncestor(window, GA_ROOT);
    wchar_t name[128] = {};
    if (className(root, name) == L"#32768") return true;
    for (HWND owner = root; owner; owner = GetWindow(owner, GW_OWNER))
        if (isQtWindowClass(owner)) return true;
    return false;
}

// One for the host's windows, or a timer of the host's with no window, is
// dispatched here, the way the loop would, with the host's settings.
bool dispatchedForTheHost(MSG& message) {
    if (message.hwnd && isModuleWindow(message.hwnd)) return false;
    const HostCodeFloatingPoint hostSettings;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

// Qt's procedure is the class's: only the window's own is replaced.
LRESULT CALLBACK guardedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostFloatingPoint hostSettings;
    const auto qtProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(qtProc, window, message, wParam, lParam);
}

// Before the window's first message.
LRESULT CALLBACK watchWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && isQtWindowClass(window))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&guardedWindowProc));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Loops that Windows runs itself inside the module's frames (moving or sizing
// a window of the module's, a menu, the print dialog, a file dialog) pass
// each message here before dispatching it. Setting the host's settings once
// for the whole loop does not hold: 64-bit Wine gives each callback out of
// such a loop the settings the loop was entered with.
// The host's own loops (its dialogs) are left alone: no module code is on
// the stack then.
LRESULT CALLBACK filterNativeLoopMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && HostFloatingPoint::moduleCodeRunning() && dispatchedForTheHost(*reinterpret_cast<MSG*>(lParam)))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK threadHook(int kind, HOOKPROC procedure, const char* name) {
    const HHOOK hook = SetWindowsHookExW(kind, procedure, nullptr, GetCurrentThreadId());
    if (!hook) throw std::runtime_error(std::string("SetWindowsHookEx(") + name + ") failed: error " + std::to_string(GetLastError()));
    return hook;
}

} // namespace

struct HostMessageGuard::Hook : QAbstractNativeEventFilter {
    HHOOK creation = nullptr;
    HHOOK nativeLoops = nullptr;

    ~Hook() override {
        if (nativeLoops) UnhookWindowsHookEx(nativeLoops);
        if (creation) UnhookWindowsHookEx(creation);
    }

    // Every message that a loop of Qt's takes comes here first.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        return type == "windows_generic_MSG" && dispatchedForTheHost(*static_cast<MSG*>(message));
    }
};

HostMessageGuard::HostMessageGuard() : hook_(std::make_unique<Hook>()) {
    hook_->creation = threadHook(WH_CBT, &watchWindowCreation, "WH_CBT");
    hook_->nativeLoops = threadHook(WH_MSGFILTER, &filterNativeLoopMessage, "WH_MSGFILTER");
}

HostMessageGuard::~HostMessageGuard() = default;

void HostMessageGuard::coverModuleLoop() { QCoreApplication::instance()->installNativeEventFilter(hook_.get()); }

} // namespace vorda::module
