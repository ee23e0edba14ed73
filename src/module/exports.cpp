#include "module/exports.h"

#include "module/entry_points.h"

// Failures leave as exceptions: the host catches them.
extern "C" {

void DBSyncXE(int32_t reserved1, int32_t reserved2, const char* connectionText) {
    vorda::module::runDBSyncXE(reserved1, reserved2, connectionText);
}

void SetEmpresa(double companyCode) { vorda::module::runSetEmpresa(companyCode); }

void Ex_F_RMapeamentoCamaraResfriamento2(int32_t reserved, uint8_t modal) {
    vorda::module::runReportExport(reserved, modal);
}

void LibExit(void) { vorda::module::runLibExit(); }

}
