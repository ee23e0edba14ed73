#pragma once

#include <functional>
#include <vector>

namespace vorda::module {

// Start-up and release calls that a component layer cannot make during the
// library's static initialisation or unload: initialised in registration
// order at start-up, finalised in reverse order by LibExit, each once.
class DeferredUnits {
public:
    static DeferredUnits& instance();

    void add(std::function<void()> initialize, std::function<void()> finalize);
    void initializeAll();
    void finalizeAll();

private:
    struct Unit {
        std::function<void()> initialize, finalize;
        bool initialized = false;
    };
    std::vector<Unit> units_;
};

} // namespace vorda::module
