// The module's windows in the host's own event loop, as the host application
// runs them: a run that fails in a modeless window, and LibExit called by the
// host's code while one of the module's own loops runs (the preview making
// pages, a modal window) or while a window waits for the database. The host
// here owns a QApplication and drives the windows with keys.

#include "data/embedded/database_file.h"
#include "demo_database.h"
#include "module_host.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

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
        database_ = files.database;
        qputenv("VORDA_SETTINGS", QFile::encodeName(files.settingsFile));
        QFile text(files.connectionFile);
        if (!text.open(QIODevice::ReadOnly)) throw std::runtime_error("demo connection file unreadable");
        connectionText_ = text.readAll();
    }
    ~DemoDay() { qunsetenv("VORDA_SETTINGS"); }

    const QByteArray& connectionText() const { return connectionText_; }
    // Runs SQLite SQL on the database beside the module's session.
    void exec(const QString& sql) const { data::embedded::DatabaseFile(database_).exec(sql); }

private:
    QTemporaryDir dir_;
    QString database_;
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

// What the preview's status line says; empty without a preview.
QString previewStatus() {
    QWidget* preview = shownWindow(kPreview);
    const auto* status = preview ? preview->findChild<QLabel*>(QStringLiteral("L_Status")) : nullptr;
    return status ? status->text() : QString();
}

// The window layer's error box, when it is the window in front.
QMessageBox* errorBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->objectName() == QStringLiteral("ErrorMessageBox") ? box : nullptr;
}

// The page the preview says it is making ("Gerando página N..."); 0 when it
// makes none.
int pageBeingMade() {
    static const QRegularExpression making(QStringLiteral("^Gerando página (\\d+)\\.\\.\\.$"));
    const QRegularExpressionMatch match = making.match(previewStatus());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The hourglass of a handler that waits for the database (the window keeps painting).
bool waitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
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

// A timer of the host's own: tick runs every few milliseconds (at every pass
// of a loop with an interval of 0), in the host's loop and inside the
// module's loops alike, until it returns true. A host still ticking after a
// minute fails, and every dialog is closed so that no loop keeps the test
// waiting.
class HostTimer {
public:
    explicit HostTimer(std::function<bool()> tick, int intervalMs = 5) {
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
        timer_.start(intervalMs);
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

// A run that fails in a modeless window: the message shows over the preview,
// the host's loop goes on, and the window makes the report once the database
// answers again.
TEST(HostLoop, ARunThatFailsInAModelessWindowShowsItsMessageAndTheHostGoesOn) {
    const DemoDay day;
    // The legend is read after the chamber pages: its column is gone.
    day.exec(QStringLiteral("ALTER TABLE DESTINO_ABATE RENAME COLUMN LIMITE_PH TO LIMITE_ANTIGO;"));
    ModuleHost host;
    ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, day.connectionText().constData()); }), "");
    ASSERT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }), "");

    // Alt+V, Enter on the error box, Esc on the preview, then a few more of
    // the host's own ticks.
    bool pressed = false;
    QString message;
    QString statusAfter;
    int hostTicksAfter = 0;
    HostTimer failing([&] {
        if (!pressed) {
            pressed = pressOnActive(shownWindow(kReportWindow), Qt::Key_V, Qt::AltModifier);
        } else if (QMessageBox* box = errorBox()) {
            message = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (!message.isEmpty() && shownWindow(kPreview)) {
            statusAfter = previewStatus();
            pressOnActive(shownWindow(kPreview), Qt::Key_Escape, Qt::NoModifier);
        } else if (!message.isEmpty()) {
            return ++hostTicksAfter == 3;
        }
        return false;
    });
    failing.runHostLoop();
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-00904"))) << message.toStdString();
    EXPECT_TRUE(statusAfter.endsWith(QStringLiteral("(relatório interrompido)"))) << statusAfter.toStdString();
    EXPECT_FALSE(findWindow(kPreview));

    day.exec(QStringLiteral("ALTER TABLE DESTINO_ABATE RENAME COLUMN LIMITE_ANTIGO TO LIMITE_PH;"));
    pressed = false;
    QString statusMade;
    QString unexpected;
    HostTimer working([&] {
        if (QMessageBox* box = errorBox()) {
            unexpected = box->text();
            box->accept();
        } else if (!pressed) {
            pressed = pressOnActive(shownWindow(kReportWindow), Qt::Key_V, Qt::AltModifier);
        } else if (previewStatus().startsWith(QStringLiteral("Página 1 de"))) {
            statusMade = previewStatus();
            pressOnActive(shownWindow(kPreview), Qt::Key_Escape, Qt::NoModifier);
        } else if (!statusMade.isEmpty() && !shownWindow(kPreview)) {
            return true;
        }
        return false;
    });
    working.runHostLoop();
    EXPECT_EQ(unexpected, QString());
    EXPECT_TRUE(statusMade.startsWith(QStringLiteral("Página 1 de "))) << statusMade.toStdString();
    EXPECT_FALSE(statusMade.contains(QStringLiteral("interrompido"))) << statusMade.toStdString();
    EXPECT_EQ(host.run([&] { host.LibExit(); }), "");
}

struct ExitCase {
    const char* name;
    bool modal;
    // LibExit once the preview makes this page; 0: once the report window is
    // up; -1: at the first event the export lets through, while it makes the window.
    int page;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// One case a process (ctest runs each by itself): this host keeps its Qt, and
// Qt's font cache the family names of the module's fonts, text that lives in
// the module's image; a second load at another address would find it gone.
class LibExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(LibExitTest, FromTheHostInsideTheModulesLoopsEndsThemAndFreesNothingInUse) {
    const ExitCase& c = GetParam();
    const DemoDay day;
    ModuleHost host;
    ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, day.connectionText().constData()); }), "");
    bool pressed = c.page <= 0;
    bool exporting = false;
    bool exitedInExport = false;
    int exitPage = -1;
    std::string exitError = "not called";
    HostTimer hostTimer(
        [&] {
            if (!pressed) {
                pressed = pressOnActive(shownWindow(kReportWindow), Qt::Key_V, Qt::AltModifier);
                return false;
            }
            if (c.page == 0 && !shownWindow(kReportWindow)) return false;
            if (c.page > 0 && pageBeingMade() < c.page) return false;
            exitPage = pageBeingMade();
            exitedInExport = exporting;
            exitError = host.run([&] { host.LibExit(); });
            return true;
        },
        c.page < 0 ? 0 : 5);
    // The modal window's loop runs inside the export; the modeless one is fed
    // by the host's loop.
    exporting = true;
    EXPECT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, c.modal ? 1 : 0); }), "");
    exporting = false;
    hostTimer.runHostLoop();

    EXPECT_EQ(exitError, "");
    EXPECT_GE(exitPage, c.page);
    EXPECT_EQ(exitedInExport, c.modal || c.page < 0);
    // Every loop of the module has ended, its windows are closed, and what
    // LibExit releases went once the module's code had returned.
    EXPECT_FALSE(shownWindow(kReportWindow));
    EXPECT_FALSE(findWindow(kPreview));
    EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7")));
    EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7Report")));
    EXPECT_EQ(host.run([&] { host.LibExit(); }), "");  // a second call does nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, LibExitTest,
                         ::testing::Values(ExitCase{"ModelessWindowPreviewMakingPages", false, 3},
                                           ExitCase{"ModalWindow", true, 0},
                                           ExitCase{"ModalWindowPreviewMakingPages", true, 3},
                                           ExitCase{"ModelessWindowWhileTheExportMakesIt", false, -1},
                                           ExitCase{"ModalWindowWhileTheExportMakesIt", true, -1}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

struct ReadingCase {
    const char* name;
    bool modal;
    Qt::Key button;  // with Alt: V "Visualiza", I "Imprime"
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class LibExitWhileReadingTest : public ::testing::TestWithParam<ReadingCase> {};

// LibExit from the host's timer while the report window reads its chamber
// rows (the window keeps painting, so the host's timers run): the reading
// stops there, and neither the preview nor the print dialog nor a box opens
// afterwards. The host's timer closes whatever shows, so a fault fails here
// instead of waiting for a user.
TEST_P(LibExitWhileReadingTest, StopsTheRunAndOpensNoWindowAfterIt) {
    const ReadingCase& c = GetParam();
    const DemoDay day;
    ModuleHost host;
    ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, day.connectionText().constData()); }), "");
    bool pressed = false;
    bool exited = false;
    std::string exitError = "not called";
    int readingTicksAfterExit = 0;
    QStringList shownAfterExit;
    HostTimer hostTimer(
        [&] {
            if (!pressed) {
                pressed = pressOnActive(shownWindow(kReportWindow), c.button, Qt::AltModifier);
                return false;
            }
            if (!exited) {
                if (!waitCursorShown() || findWindow(kPreview)) return false;
                exited = true;
                exitError = host.run([&] { host.LibExit(); });
                return false;
            }
            if (waitCursorShown()) ++readingTicksAfterExit;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible()) continue;
                shownAfterExit.append(window->objectName());
                window->close();
            }
            // Released once the module's code has returned.
            return !findWindow(QStringLiteral("F_PesquisaGlobal7"));
        },
        0);
    EXPECT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, c.modal ? 1 : 0); }), "");
    hostTimer.runHostLoop();

    EXPECT_TRUE(exited);
    EXPECT_EQ(exitError, "");
    EXPECT_EQ(readingTicksAfterExit, 0);
    EXPECT_EQ(shownAfterExit.join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_FALSE(shownWindow(kReportWindow));
    EXPECT_FALSE(findWindow(kPreview));
    EXPECT_EQ(host.run([&] { host.LibExit(); }), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LibExitWhileReadingTest,
                         ::testing::Values(ReadingCase{"VisualizaModeless", false, Qt::Key_V},
                                           ReadingCase{"VisualizaModal", true, Qt::Key_V},
                                           ReadingCase{"ImprimeModeless", false, Qt::Key_I},
                                           ReadingCase{"ImprimeModal", true, Qt::Key_I}),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vorda::testing
