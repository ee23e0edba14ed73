#include "module/entry_points.h"

#include "forms/module_frame.h"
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

void runReportExport(int32_t, uint8_t modal) {
    // The report window's loop (modal) and its first show let events through.
    const forms::ModuleFrame frame;
    showReportWindow(modal != 0);
}

void runLibExit() { ModuleState::instance().exit(); }

} // namespace vorda::module
