#pragma once

// Drivers for modal windows in GUI tests: the action that opens a modal
// window does not return until it closes, so the test's part runs from a
// poll inside the window's own loop.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::test {

// The polls waiting for modal windows belong to the test that started them
// and are stopped when it ends. One whose window never opened (a test may wait
// for a window that must not open) would otherwise act in a later test, on
// the variables of one that is gone. Whether it should have opened is for
// the test's own checks to say.
class ModalPolls : public ::testing::EmptyTestEventListener {
public:
    static QObject& owner() {
        static ModalPolls* polls = [] {
            auto* listener = new ModalPolls;  // the listener list owns it
            ::testing::UnitTest::GetInstance()->listeners().Append(listener);
            return listener;
        }();
        if (!polls->owner_) polls->owner_ = new QObject(qApp);
        return *polls->owner_;
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        if (owner_) qDeleteAll(owner_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
    }

private:
    QPointer<QObject> owner_;
};

// Runs `actions` on the next modal window of type Window once it is shown and
// `ready` holds for it, during the test that calls it. The actions must close
// it; one left open is a failure and is rejected, so a broken test cannot hang.
template <typename Window>
void whenModalIsReady(std::function<bool(Window&)> ready, std::function<void(Window&)> actions) {
    auto* poll = new QTimer(&ModalPolls::owner());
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
