#pragma once

#include <memory>

namespace vorda::module {

// The host's floating-point settings set aside (HostFloatingPoint) around
// every message that the host's own loop dispatches into the module's
// windows: a modeless report window, its preview and dialogs, and Qt's own
// timer and event windows live in the host's loop once an export has
// returned. On Windows the windows that Qt creates on the thread while an
// object of this class lives are watched so; elsewhere the hosts are Qt
// programs with Qt's own settings, and nothing is done.
//
// The other way round too, once coverModuleLoop() was called with the
// module's own application object made: a loop of the module's (a modal
// window's, the preview's) dispatches the host's messages (its windows, its
// timers) with the host's own settings back (HostCodeFloatingPoint), and so
// do the loops that Windows runs itself inside the module's frames.
class HostMessageGuard {
public:
    HostMessageGuard();
    ~HostMessageGuard();
    void coverModuleLoop();
    HostMessageGuard(const HostMessageGuard&) = delete;
    HostMessageGuard& operator=(const HostMessageGuard&) = delete;

private:
    struct Hook;
    std::unique_ptr<Hook> hook_;
};

} // namespace vorda::module
