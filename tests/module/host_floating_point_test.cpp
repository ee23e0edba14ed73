#include "module/host_floating_point.h"

#include "x86_floating_point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorda::module {
namespace {

using testing::FloatingPointControls;
using testing::readFloatingPointControls;

// Read through a volatile so that the compiler leaves the operation for run
// time.
double quotient(double numerator, double denominator) {
    volatile double n = numerator, d = denominator;
    return n / d;
}

long double extendedQuotient(long double numerator, long double denominator) {
    volatile long double n = numerator, d = denominator;
    return n / d;
}

TEST(HostFloatingPoint, MasksTheHostsExceptionsAndGivesItsSettingsBack) {
    FloatingPointControls hostControls, inside, after;
    double sse = 0;
    long double x87 = 0;
    std::uint16_t x87StatusAfter = 0xFFFF;
    {
        const testing::PascalHostControls host;
        hostControls = readFloatingPointControls();
        {
            const HostFloatingPoint module;
            inside = readFloatingPointControls();
            // Unmasked, either would end the process with SIGFPE.
            sse = quotient(0.0, 0.0) + quotient(1.0, 0.0);
            x87 = extendedQuotient(0.0L, 0.0L);
        }
        after = readFloatingPointControls();
        __asm__ __volatile__("fnstsw %0" : "=m"(x87StatusAfter));
    }
    EXPECT_EQ(inside.x87ControlWord & 0x3F, 0x3F);
    EXPECT_EQ(inside.x87ControlWord & ~0x3F, hostControls.x87ControlWord & ~0x3F)
        << "precision and rounding kept";
    EXPECT_EQ(inside.mxcsr & 0x1F80u, 0x1F80u);
    EXPECT_TRUE(std::isnan(sse));
    EXPECT_TRUE(std::isnan(static_cast<double>(x87)));
    // The module's invalid-operation flags were not left for the host's
    // unmasked exceptions to trap on.
    EXPECT_EQ(x87StatusAfter & 0x3F, 0);
    EXPECT_EQ(after, hostControls);
}

TEST(HostFloatingPoint, TheHostsCodeThatTheModuleCallsRunsWithTheHostsSettings) {
    FloatingPointControls hostControls, inHostCode, moduleAgain, outside;
    {
        const testing::PascalHostControls host;
        hostControls = readFloatingPointControls();
        {
            const HostFloatingPoint exportCall;
            {
                const HostFloatingPoint moduleWindow;  // a nested entry keeps the host's first settings
                {
                    const HostCodeFloatingPoint hostTimer;
                    inHostCode = readFloatingPointControls();
                }
                moduleAgain = readFloatingPointControls();
            }
        }
    }
    {
        const FloatingPointControls before = readFloatingPointControls();
        { const HostCodeFloatingPoint noModuleOnTheStack; }
        outside = readFloatingPointControls();
        EXPECT_EQ(outside, before);
    }
    EXPECT_EQ(inHostCode, hostControls);
    EXPECT_EQ(moduleAgain.x87ControlWord & 0x3F, 0x3F);
    EXPECT_EQ(moduleAgain.mxcsr & 0x1F80u, 0x1F80u);
}

} // namespace
} // namespace vorda::module
