#include "module/entry_points.h"

#include "module/module_state.h"
#include "module/report_export.h"
#include "session/connection_text.h"
#include "session/global_library.h"

namespace vorda::module {

void runDBSyncXE(int32_t, int32_t, const char* connectionText) {
    ModuleState::instance().ensureApplication();
    data::Connection& connection = *session::globalLibrary().DBXConnection();
    session::ConnectionText::fromAnsi(connectionText).applyTo(connection);
    connection.open();
}

void runSetEmpresa(double companyCode) {
    session::setSessionCompany(*session::globalLibrary().DBXConnection(), companyCode);
}

void runReportExport(int32_t, uint8_t modal) { showReportWindow(modal != 0); }

void runLibExit() { ModuleState::instance().release(); }

} // namespace vorda::module
