#pragma once

// What every export does around its work for the host: the host's
// floating-point settings set aside (HostFloatingPoint), and a failure handed
// over in the form the platform's hosts understand. On Windows the host is an
// Object Pascal program that no C++ exception can cross: the failure becomes
// the module's structured exception (below, and docs/windows.md). Elsewhere
// the hosts are C++ and receive the exception itself.

#include <cstdint>
#include <type_traits>

namespace vorda::module {

// The structured exception of a failed export (customer range, "VOR"),
// raised non-continuable with three parameters: the message in the ANSI code
// page (const char*), the message in UTF-16 (const wchar_t*), the ORA number
// (0 where there is none). The texts stay valid until the next export call.
constexpr std::uint32_t kFailureExceptionCode = 0xE0564F52;
constexpr int kFailureExceptionParameters = 3;

// Runs work(context) for the host as above.
void callFromHost(void (*work)(void*), void* context);

template <typename Work>
void callFromHost(Work&& work) {
    using Callable = std::remove_reference_t<Work>;
    callFromHost([](void* context) { (*static_cast<Callable*>(context))(); },
                 const_cast<void*>(static_cast<const void*>(&work)));
}

} // namespace vorda::module
