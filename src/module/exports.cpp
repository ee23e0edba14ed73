// The four exports: the calling convention and the host boundary around the
// module's entry points.

#include "module/exports.h"

#include "module/entry_points.h"
#include "module/host_boundary.h"

extern "C" {

void DBSyncXE(int32_t reserved1, int32_t reserved2, const char* connectionText) {
    vorda::module::callFromHost([&] { vorda::module::runDBSyncXE(reserved1, reserved2, connectionText); });
}

void SetEmpresa(double companyCode) {
    vorda::module::callFromHost([&] { vorda::module::runSetEmpresa(companyCode); });
}

void Ex_F_RMapeamentoCamaraResfriamento2(int32_t reserved, uint8_t modal) {
    vorda::module::callFromHost([&] { vorda::module::runReportExport(reserved, modal); });
}

void LibExit(void) {
    vorda::module::callFromHost([] { vorda::module::runLibExit(); });
}
}
