// The module's windows in the host's own event loop, as the host application
// runs them: LibExit called by the host's code while one of the module's own
// loops runs (the preview making pages, a modal window). The host here owns a
// QApplication and drives the windows with keys.

#include "demo_database.h"
#include "module_host.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vorda::testing {
namespace {

// A demo slaughter day of today, several report pages long (the report
// window opens on today's date and the first line).
class DemoDay {
public:
    DemoDay() {
        demo::DemoOptions options;
        options.out = dir_.filePath(QStringLiteral("demo.db"));
        options.date = QDate::currentDate();
        options.carcasses = demo::kMinCarcasses;
        const demo::DemoFiles files = demo::writeDemoDatabase(options);
        qputenv("VORDA_SETTINGS", QFile::encodeName(files.settingsFile));
        QFile text(files.connectionFile);
        if (!text.open(QIODevice::ReadOnly)) throw std::runtime_error("demo connection file unreadable");
        connectionText_ = text.readAll();
    }
    ~DemoDay() { qunsetenv("VORDA_SETTINGS"); }

    const QByteArray& connectionText() const { return connectionText_; }

private:
    QTemporaryDir dir_;
    QByteArray connectionText_;
};

const QString kReportWindow = QStringLiteral("F_RMapeamentoCamaraResfriamento2");
const QString kPreview = QStringLiteral("CF_Preview7");

QWidget* findWindow(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) return widget;
    return nullptr;
}

QWidget* shownWindow(const QString& name) {
    QWidget* window = findWindow(name);
    return window && window->isVisible() ? window : nullptr;
}


QString previewStatus() {
    QWidget* preview = shownWindow(kPreview);
    const auto* status = preview ? preview->findChild<QLabel*>(QStringLiteral("L_Status")) : nullptr;
    return status ? status->text() : QString();
}

// The page the preview says it is making ("Gerando página N..."); 0 when it
// makes none.
int pageBeingMade() {
    static const QRegularExpression making(QStringLiteral("^Gerando página (\\d+)\\.\\.\\.$"));
    const QRegularExpressionMatch match = making.match(previewStatus());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Presses keys on a window once it is the active one, as a user does.
bool pressOnActive(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!window) return false;
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        return false;
    }
    QTest::keyClick(window, key, modifiers);
    return true;
}

// A timer of the host's own: tick runs every few milliseconds, in the host's
// loop and inside the module's loops alike, until it returns true. A host
// still ticking after a minute fails, and every window is closed so that no
// loop keeps the test waiting.
class HostTimer {
public:
    explicit HostTimer(std::function<bool()> tick) {
        QObject::connect(&timer_, &QTimer::timeout, [this, tick = std::move(tick)] {
            if (!tick()) return;
            timer_.stop();
            done_ = true;
            loop_.quit();
        });
        QObject::connect(&safety_, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the host's timer never finished";
            timer_.stop();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
            loop_.quit();
        });
        safety_.setSingleShot(true);
        safety_.start(60'000);
        timer_.start(5);
    }

    // The host's message loop, until the timer is done.
    void runHostLoop() {
        if (!done_) loop_.exec();
    }

private:
    QTimer timer_;
    QTimer safety_;
    QEventLoop loop_;
    bool done_ = false;
};

struct ExitCase {
    const char* situation;
    bool modal;
    int page;  // LibExit once the preview makes this page; 0: once the report window is up
};

TEST(HostLoop, LibExitFromTheHostInsideTheModulesLoopsEndsThemAndFreesNothingInUse) {
    const ExitCase cases[] = {
        {"modeless window, preview making pages", false, 3},
        {"modal window", true, 0},
        {"modal window, preview making pages", true, 3},
    };
    const DemoDay day;
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.situation);
        ModuleHost host;
        ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, day.connectionText().constData()); }), "");
        bool pressed = c.page == 0;
        int exitPage = -1;
        std::string exitError = "not called";
        HostTimer hostTimer([&] {
            if (!pressed) {
                pressed = pressOnActive(shownWindow(kReportWindow), Qt::Key_V, Qt::AltModifier);
                return false;
            }
            if (c.page == 0 ? !shownWindow(kReportWindow) : pageBeingMade() < c.page) return false;
            exitPage = pageBeingMade();
            exitError = host.run([&] { host.LibExit(); });
            return true;
        });
        // The modal window's loop runs inside the export; the modeless one is
        // fed by the host's loop.
        EXPECT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, c.modal ? 1 : 0); }), "");
        hostTimer.runHostLoop();

        EXPECT_EQ(exitError, "");
        EXPECT_GE(exitPage, c.page);
        // Every loop of the module has ended, its windows are closed, and what
        // LibExit releases went once the module's code had returned.
        EXPECT_FALSE(shownWindow(kReportWindow));
        EXPECT_FALSE(findWindow(kPreview));
        EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7")));
        EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7Report")));
        EXPECT_EQ(host.run([&] { host.LibExit(); }), "");  // a second call does nothing
    }
}

} // namespace
} // namespace vorda::testing

int main(int argc, char** argv) {
    // Test discovery runs without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
