#pragma once

#include <QByteArray>

namespace vorda::demo {

// A company logo as a complete Windows bitmap file (24-bit BMP), drawn in
// code so that the demo needs no picture files and is the same on every run.
QByteArray companyLogoBmp();

} // namespace vorda::demo
