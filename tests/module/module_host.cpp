#include "module_host.h"

namespace vorda::testing {

ModuleHost::ModuleHost() : library_(QStringLiteral(VORDA_MODULE_LIBRARY)) {
    DBSyncXE = library_.exportOf<DBSyncXEProc>("DBSyncXE");
    SetEmpresa = library_.exportOf<SetEmpresaProc>("SetEmpresa");
    Ex_F_RMapeamentoCamaraResfriamento2 = library_.exportOf<ReportExportProc>("Ex_F_RMapeamentoCamaraResfriamento2");
    LibExit = library_.exportOf<LibExitProc>("LibExit");
}

} // namespace vorda::testing
