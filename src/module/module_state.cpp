#include "module/module_state.h"

#include "forms/qt_translations.h"
#include "module/deferred_units.h"
#include "session/format_settings.h"

#include <QCoreApplication>

#include <stdexcept>

namespace vorda::module {

namespace {

// QApplication keeps references to these for its whole life.
int applicationArgc = 1;
char applicationName[] = "vorda_camara";
char* applicationArgv[] = {applicationName, nullptr};

QApplication* widgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// The module starts when the library loads, after the static initialisation
// of the libraries linked into it, and goes when it is unloaded.
ModuleState& loadedModule = ModuleState::instance();

} // namespace

ModuleState& ModuleState::instance() {
    static ModuleState state;
    return state;
}

ModuleState::ModuleState() {
    DeferredUnits::instance().initializeAll();
    globalLibrary_ = std::make_unique<session::TGlobal_Library>();
    // Widgets need an application object; without the host's, the dialogs
    // wait for the first DBSyncXE.
    if (widgetApplication()) createSharedDialogs();
    session::moduleFormatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

ModuleState::~ModuleState() {
    // A host that destroyed its application object before unloading the
    // module leaves widgets that can no longer be destroyed; the process is
    // ending, so they are let go.
    if (!QCoreApplication::instance()) {
        (void)ownerWindow_.release();
        (void)F_PesquisaGlobal7.release();
        (void)F_PesquisaGlobal7Report.release();
    }
    ownerWindow_.reset();
    release();
}

QWidget* ModuleState::ensureApplication() {
    if (!QCoreApplication::instance()) {
        ownApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    } else if (!widgetApplication()) {
        throw std::runtime_error("The host's Qt application object is not a QApplication; the module's windows need one.");
    }
    forms::installQtTranslations();
    if (!ownerWindow_) {
        ownerWindow_ = std::make_unique<QWidget>();
        ownerWindow_->setObjectName(QStringLiteral("Application"));
        createSharedDialogs();
    }
    return ownerWindow_.get();
}

void ModuleState::createSharedDialogs() {
    if (F_PesquisaGlobal7 || !globalLibrary_) return;
    F_PesquisaGlobal7 = std::make_unique<search::TF_PesquisaGlobal7>();
    F_PesquisaGlobal7->setConnection(globalLibrary_->DBXConnection());
    F_PesquisaGlobal7Report = std::make_unique<search::TF_PesquisaGlobal7Report>();
    F_PesquisaGlobal7Report->setConnection(globalLibrary_->DBXConnection());
}

void ModuleState::release() {
    F_PesquisaGlobal7.reset();
    F_PesquisaGlobal7Report.reset();
    globalLibrary_.reset();
    DeferredUnits::instance().finalizeAll();
}

} // namespace vorda::module
