// Export calls on Linux: the module's exceptions are C++ exceptions.

#include "module_call.h"

namespace vorda::host {

void callModule(void (*call)(void*), void* context) { call(context); }

} // namespace vorda::host
