#pragma once

#include "report/layout/font.h"

#include <QFont>

namespace vorda::report {

// Text is laid out and drawn in hundredths of a millimetre, so that a font's
// size does not depend on the resolution of the device that draws it.
inline constexpr double kTextUnitsPerMm = 100.0;

QFont toQFont(const Font& font);

} // namespace vorda::report
