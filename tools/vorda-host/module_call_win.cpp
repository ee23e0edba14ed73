// Export calls on Windows: the module's structured exception taken back into
// C++. MinGW's C++ has no __except, so a vectored handler takes the
// exception's texts and resumes at the call, past the module's frames, which
// hold nothing by then (the module raises only once its own frames are
// clean).

#include "module_call.h"

#include "module/host_boundary.h"

#include <QString>

#include <windows.h>

#include <string>

namespace vorda::host {

namespace {

struct PendingCall {
    void* resume[5] = {};
    PendingCall* outer = nullptr;
    std::u16string message;
    int oraNumber = 0;
};

thread_local PendingCall* pending = nullptr;

LONG CALLBACK takeModuleFailure(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (!pending || record.ExceptionCode != module::kFailureExceptionCode
        || record.NumberParameters < DWORD(module::kFailureExceptionParameters))
        return EXCEPTION_CONTINUE_SEARCH;
    pending->message = reinterpret_cast<const char16_t*>(record.ExceptionInformation[1]);
    pending->oraNumber = int(record.ExceptionInformation[2]);
    __builtin_longjmp(pending->resume, 1);
}

} // namespace

void callModule(void (*call)(void*), void* context) {
    static const PVOID handler = AddVectoredExceptionHandler(1, &takeModuleFailure);
    (void)handler;
    PendingCall current;
    current.outer = pending;
    pending = &current;
    if (__builtin_setjmp(current.resume) == 0) {
        call(context);
        pending = current.outer;
        return;
    }
    pending = current.outer;
    throw ModuleFailure(QString::fromUtf16(current.message.data(), qsizetype(current.message.size())).toStdString(),
                        current.oraNumber);
}

} // namespace vorda::host
