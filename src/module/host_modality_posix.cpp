// Modality for the host on Linux: the hosts are Qt programs, which Qt's
// application modality already blocks.

#include "module/host_modality.h"

namespace vorda::module {

struct HostModality::HostWindows {};

HostModality::HostModality(QWidget*) {}

HostModality::~HostModality() = default;

} // namespace vorda::module
