// Messages from the host's loop on Linux: the hosts are Qt programs.

#include "module/host_message_guard.h"

namespace vorda::module {

struct HostMessageGuard::Hook {};

HostMessageGuard::HostMessageGuard() = default;

HostMessageGuard::~HostMessageGuard() = default;

void HostMessageGuard::coverModuleLoop() {}

} // namespace vorda::module
