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

// Calls call(context) with the resume point captured first; the handler's
// resume comes back as a return from this function, with pending->failed set.
#if defined(__i386__)
// On 32-bit Windows RtlCaptureContext captures its caller's return (the
// caller's frame pointer gives the return address and the stack there), not
// its own. So the capture is made by this frame-pointer function, which
// leaves the registers a caller keeps as the caller had them: resumed, it
// returns to callModule exactly as a normal return would.
void callCapturing(void (*call)(void*), void* context, CONTEXT* resume) __asm__("vorda_host_call_capturing");
__asm__(".text\n"
        ".p2align 4\n"
        "vorda_host_call_capturing:\n"
        ".cfi_startproc\n"
        "    pushl %ebp\n"
        ".cfi_def_cfa_offset 8\n"
        ".cfi_offset %ebp, -8\n"
        "    movl %esp, %ebp\n"
        ".cfi_def_cfa_register %ebp\n"
        "    andl $-16, %esp\n"
        "    subl $16, %esp\n"
        "    movl 16(%ebp), %eax\n"
        "    movl %eax, (%esp)\n"
        "    call *__imp__RtlCaptureContext@4\n"  // stdcall: removes its argument
        "    subl $4, %esp\n"
        "    movl 12(%ebp), %eax\n"
        "    movl %eax, (%esp)\n"
        "    call *8(%ebp)\n"
        "    leave\n"
        ".cfi_def_cfa %esp, 4\n"
        "    ret\n"
        ".cfi_endproc\n");
#else
// On x86_64 RtlCaptureContext captures its own return: resumed, the thread
// comes back here a second time, with failed set.
[[gnu::noinline]] static void callCapturing(void (*call)(void*), void* context, CONTEXT* resume) {
    RtlCaptureContext(resume);
    if (!pending->failed) call(context);
}
#endif

void callModule(void (*call)(void*), void* context) {
    static const PVOID handler = AddVectoredExceptionHandler(1, &takeModuleFailure);
    (void)handler;
    PendingCall current;
    current.outer = pending;
    pending = &current;
    callCapturing(call, context, &current.resume);
    pending = current.outer;
    if (!current.failed) return;
    throw ModuleFailure(QString::fromUtf16(current.message.data(), qsizetype(current.message.size())).toStdString(),
                        current.oraNumber);
}

} // namespace vorda::host
