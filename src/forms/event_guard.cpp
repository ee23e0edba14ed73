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
    const ModuleFrame frame;  // the box's loop lets the host's code run
    QMessageBox box(QMessageBox::Critical, moduleTitle(), message, QMessageBox::Ok, window);
    box.setObjectName(QStringLiteral("ErrorMessageBox"));
    box.exec();
}

bool runHandler(QWidget* window, const std::function<void()>& handler) {
    const ModuleFrame frame;
    try {
        handler();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& error) {
        showErrorBox(window, errorMessage(error));
        return false;
    }
}

} // namespace vorda::forms
