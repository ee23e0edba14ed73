#include "module/deferred_units.h"

namespace vorda::module {

DeferredUnits& DeferredUnits::instance() {
    static DeferredUnits units;
    return units;
}

void DeferredUnits::add(std::function<void()> initialize, std::function<void()> finalize) {
    units_.push_back({std::move(initialize), std::move(finalize)});
}

void DeferredUnits::initializeAll() {
    for (Unit& unit : units_) {
        if (unit.initialized) continue;
        if (unit.initialize) unit.initialize();
        unit.initialized = true;
    }
}

void DeferredUnits::finalizeAll() {
    for (auto unit = units_.rbegin(); unit != units_.rend(); ++unit) {
        if (!unit->initialized) continue;
        unit->initialized = false;
        if (unit->finalize) unit->finalize();
    }
}

} // namespace vorda::module
