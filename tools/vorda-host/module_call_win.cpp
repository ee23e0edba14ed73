// Export calls on Windows: the module's structured exception taken back into
// C++. MinGW's C++ has no __except, so a vectored handler takes the
// exception's texts and resumes the thread where the call began, with the
// registers as they were there (RtlCaptureContext), past the module's frames,
// which hold nothing by then (the module raises only once its own frames are
// clean).

#include "module_call.h"

#include "module/host_boundary.h"

#include <QString>

#include <windows.h>

#include <string>

namespace vorda::host {

namespace {

struct PendingCall {
    CONTEXT resume{};
    PendingCall* outer = nullptr;
    volatile bool failed = false;
    std::u16string message;
    int oraNumber = 0;
};

thread_local PendingCall* pending = nullptr;

LONG CALLBACK takeModuleFailure(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (!pending || pending->failed || record.ExceptionCode != module::kFailureExceptionCode
        || record.NumberParameters < DWORD(module::kFailureExceptionParameters))
        return EXCEPTION_CONTINUE_SEARCH;
    pending->message = reinterpret_cast<const char16_t*>(record.ExceptionInformation[1]);
    pending->oraNumber = int(record.ExceptionInformation[2]);
    pending->failed = true;
    *info->ContextRecord = pending->resume;
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

void callModule(void (*call)(void*), void* context) {
    static const PVOID handler = AddVectoredExceptionHandler(1, &takeModuleFailure);
    (void)handler;
    PendingCall current;
    current.outer = pending;
    pending = &current;
    // Returns a second time, with failed set, when the module fails.
    RtlCaptureContext(&current.resume);
    if (!current.failed) {
        call(context);
        pending = current.outer;
        return;
    }
    pending = current.outer;
    throw ModuleFailure(QString::fromUtf16(current.message.data(), qsizetype(current.message.size())).toStdString(),
                        current.oraNumber);
}

} // namespace vorda::host
