#include "report/application_arguments.h"

namespace vorda::report {

// The Windows platform, windows or none, with FreeType's font engine. Qt's GDI
// engine names a face in a PDF by the font's unique-name entry, which some
// fonts share between their regular and bold faces (Liberation Sans, Wine's
// stand-in for Arial): every text then prints in whichever face came first.
// FreeType names a face by its file, and measures text as on Linux, so a
// report's pages break alike on both. (The offscreen platform reads fonts only
// from Qt's own fonts folder, which a Windows installation does not have.)
QByteArray reportPlatform(ApplicationUse) { return QByteArrayLiteral("windows:fontengine=freetype"); }

void nameRuntimeFolder() {}

} // namespace vorda::report
