#include "module/report_export.h"

#include "forms/module_frame.h"
#include "module/clock_check.h"
#include "module/host_modality.h"
#include "module/module_state.h"
#include "session/helper_routines.h"

#include <QMessageBox>

#include <memory>

namespace vorda::module {

QPointer<camara::TF_RMapeamentoCamaraResfriamento2> F_RMapeamentoCamaraResfriamento2;

namespace {

void warnClockDifference(QWidget* owner) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"),
                    QStringLiteral("Data/hora do servidor é muito diferente do computador local."), QMessageBox::Ok,
                    owner);
    box.setObjectName(QStringLiteral("ServerClockWarning"));
    forms::ModuleFrame::exec(box);
}

} // namespace

void showReportWindow(bool modal) {
    QWidget* owner = ModuleState::instance().ensureApplication();
    // Owned by the module's owner window, so that a window left behind by a
    // failure below still goes at unload.
    auto* window = new camara::TF_RMapeamentoCamaraResfriamento2(owner);
    F_RMapeamentoCamaraResfriamento2 = window;

    const QDateTime server = session::GetServerDateTime();
    const QDateTime local = QDateTime::currentDateTime();

    if (!modal) {
        window->show();
        return;
    }
    const std::unique_ptr<camara::TF_RMapeamentoCamaraResfriamento2> destroyOnReturn(window);
    const HostModality modalForTheHost(window);
    if (!clocksAgree(server, local)) {
        warnClockDifference(owner);
        return;
    }
    // Not shown when the host's code called LibExit while the window was made.
    forms::ModuleFrame::exec(*window);
}

} // namespace vorda::module
