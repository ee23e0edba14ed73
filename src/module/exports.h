#pragma once

// The module's binary interface, shared by the module, its hosts and the
// 32-bit calling-convention test. On 32-bit x86 the host passes the first
// three integer or pointer arguments in EAX, EDX and ECX and floating-point
// arguments on the stack, which the called function removes; the Windows DLL
// exports the plain names (linked with --kill-at). Elsewhere the platform's
// own convention applies.

#include <stdint.h>

#if defined(__i386__)
#define VORDA_EXPORT_CALL __attribute__((regparm(3), stdcall))
#else
#define VORDA_EXPORT_CALL
#endif

#if defined(_WIN32)
#define VORDA_EXPORT __declspec(dllexport)
#else
#define VORDA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Connection text: NUL-terminated Windows-1252 NAME=VALUE lines. The first
// two arguments are not read.
VORDA_EXPORT void VORDA_EXPORT_CALL DBSyncXE(int32_t reserved1, int32_t reserved2, const char* connectionText);
VORDA_EXPORT void VORDA_EXPORT_CALL SetEmpresa(double companyCode);
// The first argument is not read; modal is a Boolean in the low byte.
VORDA_EXPORT void VORDA_EXPORT_CALL Ex_F_RMapeamentoCamaraResfriamento2(int32_t reserved, uint8_t modal);
VORDA_EXPORT void VORDA_EXPORT_CALL LibExit(void);

typedef void(VORDA_EXPORT_CALL* DBSyncXEProc)(int32_t, int32_t, const char*);
typedef void(VORDA_EXPORT_CALL* SetEmpresaProc)(double);
typedef void(VORDA_EXPORT_CALL* ReportExportProc)(int32_t, uint8_t);
typedef void(VORDA_EXPORT_CALL* LibExitProc)(void);

}
