#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace vorda::forms {

// Runs a window's event handler the way the window layer does: an exception is
// shown in a message box over the window (which stays usable), the silent
// abort is swallowed. Returns true when the handler ran to its end.
bool runHandler(QWidget* window, const std::function<void()>& handler);

// The text an exception carries, as the message box shows it.
QString errorMessage(const std::exception& error);

// The module's title, which its message boxes carry.
QString moduleTitle();

// The window layer's error box over window, with message; returns when the user closes it.
void showErrorBox(QWidget* window, const QString& message);

} // namespace vorda::forms
