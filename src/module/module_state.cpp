#include "module/module_state.h"

#include "forms/module_frame.h"
#include "forms/preview/preview_window.h"
#include "forms/qt_translations.h"
#include "module/deferred_units.h"
#include "module/module_application.h"
#include "data/format_settings.h"
#include "report/application_arguments.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <stdexcept>

namespace vorda::module {

QPointer<search::TF_PesquisaGlobal7> F_PesquisaGlobal7;
QPointer<search::TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

namespace {

char applicationName[] = "vorda_camara";
char* applicationCommandLine[] = {applicationName, nullptr};

QApplication* widgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// The reference is cleared before its object is destroyed.
template <typename Window>
void destroyNamed(QPointer<Window>& reference) {
    const std::unique_ptr<Window> window(reference.data());
    reference = nullptr;
}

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
    data::moduleFormatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

ModuleState::~ModuleState() {
    // A host that destroyed its application object before unloading the
    // module leaves widgets that can no longer be destroyed; the process is
    // ending, so they are let go.
    if (!QCoreApplication::instance()) {
        (void)ownerWindow_.release();
        F_PesquisaGlobal7 = nullptr;
        F_PesquisaGlobal7Report = nullptr;
    }
    ownerWindow_.reset();
    release();
}

QWidget* ModuleState::ensureApplication() {
    if (!QCoreApplication::instance()) {
        // Before the application object makes its first window.
        hostMessages_ = std::make_unique<HostMessageGuard>();
        static report::ApplicationArguments arguments(1, applicationCommandLine, report::ApplicationUse::Windows);
        ownApplication_ = std::make_unique<ModuleApplication>(arguments.argc(), arguments.argv());
        hostMessages_->coverModuleLoop();
    } else if (!widgetApplication()) {
        throw std::runtime_error("The host's Qt application object is not a QApplication; the module's windows need one.");
    }
    forms::installQtTranslations();
    createSharedDialogs();
    return ownerWindow_.get();
}

void ModuleState::createSharedDialogs() {
    if (!ownerWindow_) {
        ownerWindow_ = std::make_unique<QWidget>();
        ownerWindow_->setObjectName(QStringLiteral("Application"));
    }
    if (F_PesquisaGlobal7 || !globalLibrary_) return;
    F_PesquisaGlobal7 = new search::TF_PesquisaGlobal7(ownerWindow_.get());
    F_PesquisaGlobal7->setConnection(globalLibrary_->DBXConnection());
    F_PesquisaGlobal7Report = new search::TF_PesquisaGlobal7Report(ownerWindow_.get());
    F_PesquisaGlobal7Report->setConnection(globalLibrary_->DBXConnection());
}

void ModuleState::exit() {
    forms::ModuleFrame::leave();
    closeWindows();
    forms::ModuleFrame::whenUnwound([this] {
        // Also a window that the code on the stack showed after LibExit (the
        // report export's, when LibExit came while it was being made).
        closeWindows();
        release();
    });
}

// Deepest first, so that a modal window goes before the one it stands over
// (which refuses to close under it). Closing a modal window ends its loop;
// the preview's also cancels its run. A window that still refuses is hidden,
// which ends its loop just the same.
void ModuleState::closeWindows() {
    if (!ownerWindow_) return;
    const auto depth = [this](const QWidget* window) {
        int levels = 0;
        for (const QWidget* up = window; up && up != ownerWindow_.get(); up = up->parentWidget()) ++levels;
        return levels;
    };
    QList<QWidget*> shown;
    for (QWidget* widget : ownerWindow_->findChildren<QWidget*>())
        if (widget->isWindow() && widget->isVisible()) shown.append(widget);
    // The base print window's preview has no owner window; it is the one stored here.
    if (forms::CF_Preview7 && forms::CF_Preview7->isVisible() && !shown.contains(forms::CF_Preview7.data()))
        shown.prepend(forms::CF_Preview7.data());
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const QWidget* a, const QWidget* b) { return depth(a) > depth(b); });
    QList<QPointer<QWidget>> windows(shown.begin(), shown.end());
    for (const QPointer<QWidget>& window : windows) {
        if (window && window->isVisible()) window->close();
        if (window && window->isVisible()) window->hide();
    }
}

void ModuleState::release() {
    destroyNamed(F_PesquisaGlobal7);
    destroyNamed(F_PesquisaGlobal7Report);
    globalLibrary_.reset();
    DeferredUnits::instance().finalizeAll();
    // Qt scales images (the preview's pages and thumbnails) on its global
    // thread pool, whose idle workers live on for half a minute. The module's
    // own application object, destroyed when the library unloads, waits for
    // them there and held the host's exit up by as long; joined here, before
    // the unload, they cost nothing. A host's own application is its affair.
    if (ownApplication_) QThreadPool::globalInstance()->waitForDone();
}

} // namespace vorda::module
