#pragma once

// Reads and sets the x86 floating-point controls, as a host of the Object
// Pascal family sets them, for tests of code that must give them back.

#include <cstdint>

namespace vorda::testing {

// Settings of such a host: invalid operation, division by zero and overflow
// unmasked in both units. The x87 unit reads its reserved bit 6 back as set.
constexpr std::uint16_t kPascalHostX87ControlWord = 0x1332;
constexpr std::uint32_t kPascalHostMxcsr = 0x1900;

struct FloatingPointControls {
    std::uint16_t x87ControlWord = 0;
    std::uint32_t mxcsr = 0;
    bool operator==(const FloatingPointControls&) const = default;
};

inline FloatingPointControls readFloatingPointControls() {
    FloatingPointControls controls;
    __asm__ __volatile__("fnstcw %0" : "=m"(controls.x87ControlWord));
    __asm__ __volatile__("stmxcsr %0" : "=m"(controls.mxcsr));
    return controls;
}

inline void setFloatingPointControls(const FloatingPointControls& controls) {
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(controls.x87ControlWord));
    __asm__ __volatile__("ldmxcsr %0" : : "m"(controls.mxcsr));
}

// The controls as the host sets them while the guarded code runs; the
// previous ones are back when it goes.
class PascalHostControls {
public:
    PascalHostControls() : saved_(readFloatingPointControls()) {
        setFloatingPointControls({kPascalHostX87ControlWord, kPascalHostMxcsr});
    }
    ~PascalHostControls() { setFloatingPointControls(saved_); }
    PascalHostControls(const PascalHostControls&) = delete;
    PascalHostControls& operator=(const PascalHostControls&) = delete;

private:
    FloatingPointControls saved_;
};

} // namespace vorda::testing
