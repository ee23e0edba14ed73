#pragma once

// What the exports do, behind their calling convention. Plain types only, so
// that the 32-bit convention test can put a recording stand-in here.

#include <stdint.h>

namespace vorda::module {

void runDBSyncXE(int32_t reserved1, int32_t reserved2, const char* connectionText);
void runSetEmpresa(double companyCode);
void runReportExport(int32_t reserved, uint8_t modal);
void runLibExit();

} // namespace vorda::module
