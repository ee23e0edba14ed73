#include "forms/event_guard.h"

#include "data/error.h"
#include "forms/abort.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace vorda::forms {

QString errorMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

bool runHandler(QWidget* window, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), errorMessage(error),
                        QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("ErrorMessageBox"));
        box.exec();
        return false;
    }
}

} // namespace vorda::forms
