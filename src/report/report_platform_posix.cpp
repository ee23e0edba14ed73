#include "report/application_arguments.h"

namespace vorda::report {

// Layout and PDF need fonts, not a display.
QByteArray reportPlatform(ApplicationUse use) {
    return use == ApplicationUse::Windowless ? QByteArrayLiteral("offscreen") : QByteArray();
}

} // namespace vorda::report
