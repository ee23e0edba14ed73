// The export boundary for C++ hosts: exceptions pass through unchanged.

#include "module/host_boundary.h"

#include "module/host_floating_point.h"

namespace vorda::module {

void callFromHost(void (*work)(void*), void* context) {
    const HostFloatingPoint hostSettings;
    work(context);
}

} // namespace vorda::module
