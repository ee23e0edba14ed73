#pragma once

namespace vorda::tools {

// Whether an application object with windows can be made: a platform is
// named (QT_QPA_PLATFORM or -platform among the arguments), or the session
// has a display for Qt's own choice. Without one, Qt would end the program
// before it could say anything itself.
bool windowsCanOpen(int argc, char** argv);

} // namespace vorda::tools
