#include "module/deferred_units.h"

#include <gtest/gtest.h>

#include <string>

namespace vorda::module {
namespace {

TEST(DeferredUnits, InitialiseInOrderFinaliseInReverseEachOnce) {
    std::string calls;
    DeferredUnits units;
    units.add([&] { calls += "i1 "; }, [&] { calls += "f1 "; });
    units.add([&] { calls += "i2 "; }, [&] { calls += "f2 "; });
    units.add(nullptr, [&] { calls += "f3 "; });

    units.initializeAll();
    units.initializeAll();
    units.finalizeAll();
    units.finalizeAll();  // a second LibExit finds nothing left to finalise
    EXPECT_EQ(calls, "i1 i2 f3 f2 f1 ");
}

} // namespace
} // namespace vorda::module
