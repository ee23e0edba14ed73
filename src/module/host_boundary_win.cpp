// The export boundary on Windows: no C++ exception leaves the DLL. A failure
// is logged and raised as the module's structured exception, which every
// host language catches (an Object Pascal host as EExternalException).

#include "module/host_boundary.h"

#include "module/host_failure.h"
#include "module/host_floating_point.h"

#include <windows.h>

#include <optional>
#include <string>

namespace vorda::module {

namespace {

// The last failure's texts, which the exception's parameters point at.
QByteArray lastAnsiMessage;
std::u16string lastUtf16Message;

// Runs the work; on a failure, logs it, keeps its texts and returns its ORA
// number. Every object of the call is gone when it returns.
std::optional<int> runCatching(void (*work)(void*), void* context) {
    const HostFloatingPoint hostSettings;
    std::optional<HostFailure> failure;
    try {
        work(context);
        return std::nullopt;
    } catch (...) {
        failure = describeFailure(std::current_exception());
    }
    if (!failure) return std::nullopt;
    logFailure(*failure);
    lastAnsiMessage = failure->ansiMessage();
    lastUtf16Message = failure->utf16Message();
    return failure->oraNumber;
}

} // namespace

void callFromHost(void (*work)(void*), void* context) {
    // Raised only once the call's C++ frames are gone and the host's
    // floating-point settings are back: the host's handler runs no C++
    // destructor.
    const std::optional<int> oraNumber = runCatching(work, context);
    if (!oraNumber) return;
    const ULONG_PTR parameters[kFailureExceptionParameters] = {
        reinterpret_cast<ULONG_PTR>(lastAnsiMessage.constData()),
        reinterpret_cast<ULONG_PTR>(lastUtf16Message.c_str()),
        static_cast<ULONG_PTR>(*oraNumber),
    };
    RaiseException(kFailureExceptionCode, EXCEPTION_NONCONTINUABLE, kFailureExceptionParameters, parameters);
}

} // namespace vorda::module
