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

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A dialog of the system's (the print dialog, a file dialog) over a window of
// the module's: its loop runs inside the call of the module's that opened it.
bool isNativeDialogOverModule(HWND window, const CREATESTRUCTW& creation) {
    wchar_t name[128] = {};
    return !(creation.style & WS_CHILD) && creation.hwndParent && isQtWindowClass(creation.hwndParent)
           && className(window, name) == L"#32770";
}

// Loops that Windows runs itself inside the module's frames: the move/size
// loop and the menu loop of DefWindowProc for a window of the module's, and a
// native dialog's. They dispatch the host's messages without Qt's filter, so
// the host's settings are in force from their start to their end; the
// messages they dispatch to the module's windows still set them aside
// (guardedWindowProc).
class NativeLoops {
public:
    enum class Kind { MoveSize, Menu, Dialog };

    ~NativeLoops() {
        // At unload no module code is on the stack: nothing of the module's is to be put back.
        for (Loop& loop : open_) (void)loop.hostSettings.release();
    }

    void enter(HWND window, Kind kind) { open_.push_back({window, kind, std::make_unique<HostCodeFloatingPoint>()}); }

    // The module's settings back, also for the loops opened inside this one
    // that were not left (their window went first).
    void leave(HWND window, Kind kind) {
        leaveFirst([&](const Loop& loop) { return loop.window == window && loop.kind == kind; });
    }
    // Every loop of a window that goes: its end may not come.
    void leaveAll(HWND window) {
        leaveFirst([&](const Loop& loop) { return loop.window == window; });
    }

private:
    struct Loop {
        HWND window;
        Kind kind;
        std::unique_ptr<HostCodeFloatingPoint> hostSettings;
    };

    // Innermost first, so that the settings end as the matching loop found them.
    template <typename Match>
    void leaveFirst(Match match) {
        const auto first = std::find_if(open_.begin(), open_.end(), match);
        const size_t kept = size_t(first - open_.begin());
        while (open_.size() > kept) open_.pop_back();
    }

    std::vector<Loop> open_;
};

NativeLoops nativeLoops;

// Entered and left by the messages DefWindowProc sends as it starts and ends
// them, once Qt has seen them with the module's settings.
void followNativeLoop(HWND window, UINT message) {
    switch (message) {
    case WM_ENTERSIZEMOVE: nativeLoops.enter(window, NativeLoops::Kind::MoveSize); break;
    case WM_EXITSIZEMOVE: nativeLoops.leave(window, NativeLoops::Kind::MoveSize); break;
    case WM_ENTERMENULOOP: nativeLoops.enter(window, NativeLoops::Kind::Menu); break;
    case WM_EXITMENULOOP: nativeLoops.leave(window, NativeLoops::Kind::Menu); break;
    default: break;
    }
}

// Qt's procedure is the class's: only the window's own is replaced.
LRESULT CALLBACK guardedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    {
        const HostFloatingPoint hostSettings;
        const auto qtProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
        result = CallWindowProcW(qtProc, window, message, wParam, lParam);
    }
    followNativeLoop(window, message);
    return result;
}

// Before the window's first message, and as it goes.
LRESULT CALLBACK watchWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        if (isQtWindowClass(window))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&guardedWindowProc));
        else if (isNativeDialogOverModule(window, *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs))
            nativeLoops.enter(window, NativeLoops::Kind::Dialog);
    } else if (code == HCBT_DESTROYWND) {
        nativeLoops.leaveAll(window);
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
