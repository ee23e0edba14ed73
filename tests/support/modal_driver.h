#pragma once

// Drivers for modal windows in GUI tests: the action that opens a modal
// window does not return until it closes, so the test's part runs from a
// poll inside the window's own loop.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::test {

// Runs `actions` on the next modal window of type Window once it is shown and
// `ready` holds for it. The actions must close it; one left open is a failure
// and is rejected, so a broken test cannot hang. A window that never opens
// leaves the poll to the application, which frees it at exit.
template <typename Window>
void whenModalIsReady(std::function<bool(Window&)> ready, std::function<void(Window&)> actions) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, actions] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || !ready(*window)) return;
        poll->stop();
        poll->deleteLater();
        actions(*window);
        if (window->isVisible()) {
            ADD_FAILURE() << "modal window left open";
            window->reject();
        }
    });
    poll->start(10);
}

// The same, as soon as the window is shown.
template <typename Dialog>
void whenModalOpens(std::function<void(Dialog&)> actions) {
    whenModalIsReady<Dialog>([](Dialog&) { return true; }, std::move(actions));
}

// The window layer's error boxes carry this name.
inline const QString kErrorMessageBox = QStringLiteral("ErrorMessageBox");

// One message box a window showed.
struct ShownMessage {
    QString name;
    QString title;
    QString text;
};

// Answers the message boxes of that name (every one when the name is empty)
// while it lives, keeping what they showed.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QString boxName = {}) : boxName_(std::move(boxName)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible() || (!boxName_.isEmpty() && box->objectName() != boxName_)) continue;
                shown_.append({box->objectName(), box->windowTitle(), box->text()});
                box->accept();
            }
        });
        timer_.start(10);
    }
    const QList<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const {
        QStringList texts;
        for (const ShownMessage& message : shown_) texts << message.text;
        return texts;
    }
    QStringList titles() const {
        QStringList titles;
        for (const ShownMessage& message : shown_) titles << message.title;
        return titles;
    }

private:
    QString boxName_;
    QTimer timer_;
    QList<ShownMessage> shown_;
};

} // namespace vorda::test
