#include "forms/event_guard.h"

#include "data/error.h"
#include "forms/abort.h"
#include "forms/module_frame.h"

#include <QMessageBox>
#include <QWidget>

namespace vorda::forms {

QString errorMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

QString moduleTitle() { return QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"); }

void showErrorBox(QWidget* window, const QString& message) {
    QMessageBox box(QMessageBox::Critical, moduleTitle(), message, QMessageBox::Ok, window);
    box.setObjectName(QStringLiteral("ErrorMessageBox"));
    ModuleFrame::exec(box);
}

void showFailure(QWidget* window, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Abort&) {
    } catch (const std::exception& error) {
        showErrorBox(window, errorMessage(error));
    } catch (...) {
        // Not an exception class: a library's own, say. It ends here all the same.
        showErrorBox(window, QStringLiteral("Falha sem descrição no módulo."));
    }
}

bool runHandler(QWidget* window, const std::function<void()>& handler) {
    const ModuleFrame frame;
    try {
        handler();
        return true;
    } catch (...) {
        showFailure(window, std::current_exception());
        return false;
    }
}

} // namespace vorda::forms
