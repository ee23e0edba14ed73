#include "recording_entry_points.h"

#include "module/entry_points.h"

Recorded recorded;

namespace vorda::module {

void runDBSyncXE(int32_t reserved1, int32_t reserved2, const char* connectionText) {
    recorded.reserved1 = reserved1;
    recorded.reserved2 = reserved2;
    recorded.connectionText = connectionText;
}

void runSetEmpresa(double companyCode) { recorded.companyCode = companyCode; }

void runReportExport(int32_t reserved, uint8_t modal) {
    recorded.reportReserved = reserved;
    recorded.modal = modal;
}

void runLibExit() { ++recorded.libExitCalls; }

} // namespace vorda::module
