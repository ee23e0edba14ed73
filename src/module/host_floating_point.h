#pragma once

// The floating-point settings of the host, set aside while the module runs.
// Hosts of the Object Pascal family run with floating-point exceptions
// unmasked (x87 control word $1332, MXCSR $1900); Qt and the module expect
// them masked, as C and C++ programs have them.

#include <cstdint>

namespace vorda::module {

// The thread's x87 environment and MXCSR, saved and loaded whole.
struct FloatingPointState {
    // fnstenv's 28-byte protected-mode layout.
    std::uint8_t x87Environment[28] = {};
    std::uint32_t mxcsr = 0;

    void save() {
#if defined(__i386__) || defined(__x86_64__)
        __asm__ __volatile__("fnstenv %0" : "=m"(x87Environment));
        __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
#endif
    }
    // The status word included: flags raised meanwhile must not trap in the
    // next instruction.
    void load() const {
#if defined(__i386__) || defined(__x86_64__)
        __asm__ __volatile__("fldenv %0" : : "m"(x87Environment));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
#endif
    }
};

// While an object of this class lives, every exception is masked and no
// status flag is pending; when it goes, the host's settings are back.
class HostFloatingPoint {
public:
    HostFloatingPoint() {
        host_.save();
#if defined(__i386__) || defined(__x86_64__)
        // Masked here, not left to fnstenv: processors mask every x87
        // exception when storing the environment, emulators need not.
        std::uint16_t x87Control = 0;
        __asm__ __volatile__("fnstcw %0" : "=m"(x87Control));
        x87Control |= kX87ExceptionMasks;
        __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(x87Control));
        std::uint32_t masked = (host_.mxcsr | kMxcsrExceptionMasks) & ~kMxcsrExceptionFlags;
        __asm__ __volatile__("ldmxcsr %0" : : "m"(masked));
#endif
        if (!outermost_) outermost_ = this;
    }
    ~HostFloatingPoint() {
        if (outermost_ == this) outermost_ = nullptr;
        host_.load();
    }
    HostFloatingPoint(const HostFloatingPoint&) = delete;
    HostFloatingPoint& operator=(const HostFloatingPoint&) = delete;

    // Whether the host called into the module on this thread and the module
    // has not returned.
    static bool moduleCodeRunning() { return outermost_ != nullptr; }

private:
    friend class HostCodeFloatingPoint;

    static constexpr std::uint16_t kX87ExceptionMasks = 0x003F;
    static constexpr std::uint32_t kMxcsrExceptionFlags = 0x003F;
    static constexpr std::uint32_t kMxcsrExceptionMasks = 0x1F80;

    FloatingPointState host_;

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
        if (!host_) return;
        module_.save();
        host_->host_.load();
    }
    ~HostCodeFloatingPoint() {
        if (host_) module_.load();
    }
    HostCodeFloatingPoint(const HostCodeFloatingPoint&) = delete;
    HostCodeFloatingPoint& operator=(const HostCodeFloatingPoint&) = delete;

private:
    const HostFloatingPoint* host_;
    FloatingPointState module_;
};

} // namespace vorda::module
