#include "module/clock_check.h"

namespace vorda::module {

namespace {
constexpr qint64 kToleranceMs = 3 * 60 * 60 * 1000;
}

bool clocksAgree(const QDateTime& server, const QDateTime& local) {
    const qint64 serverMs = server.toMSecsSinceEpoch();
    const qint64 localMs = local.toMSecsSinceEpoch();
    return !(serverMs - kToleranceMs > localMs || serverMs + kToleranceMs < localMs);
}

} // namespace vorda::module
