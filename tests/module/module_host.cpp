#include "module_host.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vorda::testing {

namespace {
template <typename Proc>
Proc exportOf(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Proc>(symbol);
}
} // namespace

ModuleHost::ModuleHost() : handle_(dlopen(VORDA_MODULE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    DBSyncXE = exportOf<DBSyncXEProc>(handle_, "DBSyncXE");
    SetEmpresa = exportOf<SetEmpresaProc>(handle_, "SetEmpresa");
    Ex_F_RMapeamentoCamaraResfriamento2 = exportOf<ReportExportProc>(handle_, "Ex_F_RMapeamentoCamaraResfriamento2");
    LibExit = exportOf<LibExitProc>(handle_, "LibExit");
}

ModuleHost::~ModuleHost() { dlclose(handle_); }

} // namespace vorda::testing
