// Calls the exports as the 32-bit host does: integer and pointer arguments in
// EAX, EDX and ECX, the double on the stack for the callee to remove. Each
// caller returns how far ESP moved across the call (0 when balanced).

#include "module/exports.h"
#include "recording_entry_points.h"

#include <cstdio>
#include <cstring>

#if !defined(__i386__)
#error "build this test with -m32"
#endif

// Fixed assembler names, the same in ELF and in Windows' COFF (which would
// otherwise add a leading underscore).
extern "C" {
int32_t callWithRegisters(const void* function, uint32_t eax, uint32_t edx, uint32_t ecx) asm("callWithRegisters");
int32_t callWithDouble(const void* function, uint32_t low, uint32_t high) asm("callWithDouble");
}

asm(R"(
    .text
    .globl callWithRegisters
callWithRegisters:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %esp, %esi
    movl 8(%ebp), %ebx
    movl 12(%ebp), %eax
    movl 16(%ebp), %edx
    movl 20(%ebp), %ecx
    call *%ebx
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .globl callWithDouble
callWithDouble:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %esp, %esi
    movl 8(%ebp), %ebx
    xorl %eax, %eax
    xorl %edx, %edx
    xorl %ecx, %ecx
    pushl 16(%ebp)
    pushl 12(%ebp)
    call *%ebx
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

const void* address(auto function) { return reinterpret_cast<const void*>(function); }

} // namespace

int main() {
    static const char text[] = "SERVER NAME=sqlite:demo.db\r\nUSER NAME=VORDA\r\n";
    int32_t moved = callWithRegisters(address(&DBSyncXE), 0x11223344u, 0x55667788u,
                                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text)));
    check(recorded.reserved1 == 0x11223344, "DBSyncXE: 1st argument from EAX");
    check(recorded.reserved2 == 0x55667788, "DBSyncXE: 2nd argument from EDX");
    check(recorded.connectionText == text, "DBSyncXE: connection text pointer from ECX");
    check(moved == 0, "DBSyncXE: stack balanced");

    const double company = 12345.625;
    uint64_t bits;
    std::memcpy(&bits, &company, sizeof bits);
    recorded.reserved1 = 0;
    moved = callWithDouble(address(&SetEmpresa), static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
    check(recorded.companyCode == company, "SetEmpresa: double from the stack");
    check(moved == 0, "SetEmpresa: the callee removed the 8 bytes of the double");

    moved = callWithRegisters(address(&Ex_F_RMapeamentoCamaraResfriamento2), 0xCAFEBABEu, 0xFFFFFF01u, 0xDEADBEEFu);
    check(recorded.reportReserved == static_cast<int32_t>(0xCAFEBABEu), "report export: 1st argument from EAX");
    check(recorded.modal == 1, "report export: modal flag from the low byte of EDX");
    check(moved == 0, "report export: stack balanced");

    callWithRegisters(address(&Ex_F_RMapeamentoCamaraResfriamento2), 0, 0x00000100u, 0);
    check(recorded.modal == 0, "report export: only the low byte of EDX counts");

    moved = callWithRegisters(address(&LibExit), 0, 0, 0);
    check(recorded.libExitCalls == 1, "LibExit called");
    check(moved == 0, "LibExit: stack balanced");

    std::printf("%s\n", failures == 0 ? "all passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}
