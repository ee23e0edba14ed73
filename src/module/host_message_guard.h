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
class HostMessageGuard {
public:
    HostMessageGuard();
    ~HostMessageGuard();
    HostMessageGuard(const HostMessageGuard&) = delete;
    HostMessageGuard& operator=(const HostMessageGuard&) = delete;

private:
    struct Hook;
    std::unique_ptr<Hook> hook_;
};

} // namespace vorda::module
