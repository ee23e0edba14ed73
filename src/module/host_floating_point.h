#pragma once

// The floating-point settings of the host, set aside while the module runs.
// Hosts of the Object Pascal family run with floating-point exceptions
// unmasked (x87 control word $1332, MXCSR $1900); Qt and the module expect
// them masked, as C and C++ programs have them. While an object of this class
// lives, every exception is masked and no status flag is pending; when it
// goes, the host's x87 environment and MXCSR are back as they were.

#include <cstdint>

namespace vorda::module {

class HostFloatingPoint {
public:
    HostFloatingPoint() {
#if defined(__i386__) || defined(__x86_64__)
        // fnstenv saves the environment and masks every x87 exception.
        __asm__ __volatile__("fnstenv %0\n\tfnclex" : "=m"(x87Environment_));
        __asm__ __volatile__("stmxcsr %0" : "=m"(hostMxcsr_));
        std::uint32_t masked = (hostMxcsr_ | kMxcsrExceptionMasks) & ~kMxcsrExceptionFlags;
        __asm__ __volatile__("ldmxcsr %0" : : "m"(masked));
#endif
        if (!outermost_) outermost_ = this;
    }
    ~HostFloatingPoint() {
        if (outermost_ == this) outermost_ = nullptr;
#if defined(__i386__) || defined(__x86_64__)
        // The whole environment, status word included: flags the module
        // raised must not trap in the host's next instruction.
        __asm__ __volatile__("fldenv %0" : : "m"(x87Environment_));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(hostMxcsr_));
#endif
    }
    HostFloatingPoint(const HostFloatingPoint&) = delete;
    HostFloatingPoint& operator=(const HostFloatingPoint&) = delete;

private:
    friend class HostCodeFloatingPoint;

    static constexpr std::uint32_t kMxcsrExceptionFlags = 0x003F;
    static constexpr std::uint32_t kMxcsrExceptionMasks = 0x1F80;

    // The 28-byte protected-mode environment of fnstenv.
    std::uint8_t x87Environment_[28] = {};
    std::uint32_t hostMxcsr_ = 0;

    // The one that holds the settings the host had when it called into the
    // module; null while no module code is on the thread's stack.
    static inline thread_local HostFloatingPoint* outermost_ = nullptr;
};

// The host's own settings back for the host's code that the module calls
// while it runs: the host's window procedures and timers, dispatched by a
// loop of the module's (a modal window's, the preview's). The module's are
// back when it goes. Outside the module it changes nothing.
class HostCodeFloatingPoint {
public:
    HostCodeFloatingPoint() : host_(HostFloatingPoint::outermost_) {
#if defined(__i386__) || defined(__x86_64__)
        if (!host_) return;
        __asm__ __volatile__("fnstenv %0" : "=m"(moduleX87Environment_));
        __asm__ __volatile__("stmxcsr %0" : "=m"(moduleMxcsr_));
        __asm__ __volatile__("fldenv %0" : : "m"(host_->x87Environment_));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(host_->hostMxcsr_));
#endif
    }
    ~HostCodeFloatingPoint() {
#if defined(__i386__) || defined(__x86_64__)
        if (!host_) return;
        __asm__ __volatile__("fnclex\n\tfldenv %0" : : "m"(moduleX87Environment_));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(moduleMxcsr_));
#endif
    }
    HostCodeFloatingPoint(const HostCodeFloatingPoint&) = delete;
    HostCodeFloatingPoint& operator=(const HostCodeFloatingPoint&) = delete;

private:
    const HostFloatingPoint* host_;
    std::uint8_t moduleX87Environment_[28] = {};
    std::uint32_t moduleMxcsr_ = 0;
};

} // namespace vorda::module
