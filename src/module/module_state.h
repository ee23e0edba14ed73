#pragma once

#include "module/host_message_guard.h"
#include "search/global_search_dialog.h"
#include "search/report_search_dialog.h"
#include "session/global_library.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace vorda::module {

// The shared search dialogs, hidden from creation on, owned by the module's
// application object and referred to by these names; null outside their
// lifetime.
extern QPointer<search::TF_PesquisaGlobal7> F_PesquisaGlobal7;
extern QPointer<search::TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

// The module's application object: what start-up creates and LibExit
// releases, the Qt application the module's windows need, and the hidden
// owner window of its top-level windows: the shared dialogs and the report
// windows are its children, so they all go with it at the latest.
class ModuleState {
public:
    // Created and started when the library loads, destroyed when it unloads.
    static ModuleState& instance();

    ModuleState();
    ~ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;

    // Uses the host's QApplication, or creates the module's own when the host
    // has none; creates the hidden owner window and the shared dialogs, if
    // start-up could not, on first use. Returns the owner window.
    QWidget* ensureApplication();

    // LibExit: ends the module's loops (a run in progress is cancelled) and
    // closes its windows, and no loop of the module starts after it
    // (forms::ModuleFrame::leave); then releases. Called from the host's code running
    // inside one of the module's loops, the release waits until the module's
    // code on the stack has returned (forms::ModuleFrame). A second call does
    // nothing.
    void exit();

    // Shared dialogs, then Global_Library, then the deferred finalisation.
    // A second call does nothing.
    void release();

private:
    void createSharedDialogs();
    void closeWindows();

    // Watches the windows of the module's own application, so it goes after it.
    std::unique_ptr<HostMessageGuard> hostMessages_;
    std::unique_ptr<QApplication> ownApplication_;
    std::unique_ptr<session::TGlobal_Library> globalLibrary_;
    std::unique_ptr<QWidget> ownerWindow_;
};

} // namespace vorda::module
