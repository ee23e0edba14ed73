// A Windows program always has the desktop it was started on.
#include "display.h"

namespace vorda::tools {

bool windowsCanOpen(int, char**) { return true; }

} // namespace vorda::tools
