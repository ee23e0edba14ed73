#pragma once

#include "module/exports.h"
#include "module_call.h"
#include "module_library.h"

#include <memory>
#include <string>

namespace vorda::testing {

// The module library loaded at run time, as the host application loads it,
// with its four exports. Unloads it when destroyed.
class ModuleHost {
public:
    ModuleHost();
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    // Runs an export and returns what it threw ("" when it returned):
    // the exception's type lives in the module, so it is read there.
    template <typename Call>
    std::string run(Call call) {
        try {
            host::callModule(call);
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    DBSyncXEProc DBSyncXE = nullptr;
    SetEmpresaProc SetEmpresa = nullptr;
    ReportExportProc Ex_F_RMapeamentoCamaraResfriamento2 = nullptr;
    LibExitProc LibExit = nullptr;

private:
    host::ModuleLibrary library_;
};

} // namespace vorda::testing
