#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace vorda::forms {

// Runs a window's event handler the way the window layer does: a failure is
// shown in a message box over the window (which stays usable), the silent
// abort is swallowed; nothing leaves into the event loop, which may be the
// host's. Returns true when the handler ran to its end.
bool runHandler(QWidget* window, const std::function<void()>& handler);

// The same as a slot for connect(): work takes the signal's arguments.
template <typename Work>
auto guardedSlot(QWidget* window, Work work) {
    return [window, work = std::move(work)](auto&&... arguments) {
        runHandler(window, [&] { work(std::forward<decltype(arguments)>(arguments)...); });
    };
}

// Ends a failure as runHandler does: its message in the error box over
// window, nothing for the silent abort.
void showFailure(QWidget* window, const std::exception_ptr& failure);

// The text an exception carries, as the message box shows it.
QString errorMessage(const std::exception& error);

// The module's title, which its message boxes carry.
QString moduleTitle();

// The window layer's error box over window, with message; returns when the user closes it.
void showErrorBox(QWidget* window, const QString& message);

} // namespace vorda::forms
