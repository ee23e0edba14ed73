// A host without a Qt application object: the module makes its own on the
// first DBSyncXE, creates the shared dialogs then, and takes it away again
// when it is unloaded.

#include "database_fixture.h"
#include "module_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorda::testing {
namespace {

bool hasHiddenWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::fromLatin1(name)) return !widget->isVisible();
    return false;
}

TEST(OwnApplication, ModuleCreatesItsApplicationOnTheFirstDBSyncXE) {
    DatabaseFixture db;
    {
        ModuleHost host;
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
        const QByteArray text = db.connectionText("DEFAULT COMPANY=1\r\n");
        ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, text.constData()); }), "");
        ASSERT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance()));
        EXPECT_TRUE(hasHiddenWindow("F_PesquisaGlobal7"));
        EXPECT_TRUE(hasHiddenWindow("F_PesquisaGlobal7Report"));
        EXPECT_TRUE(hasHiddenWindow("Application"));

        ASSERT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }), "");
        bool reportVisible = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            reportVisible |= widget->objectName() == QStringLiteral("F_RMapeamentoCamaraResfriamento2")
                && widget->isVisible();
        EXPECT_TRUE(reportVisible);
        host.LibExit();
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// Qt's own work on its global thread pool (the preview's image scaling)
// leaves an idle worker behind; LibExit joins it, so that the module's
// application object, destroyed when the library unloads, has none to wait for.
TEST(OwnApplication, LibExitLeavesNoIdleQtWorkerThread) {
    DatabaseFixture db;
    ModuleHost host;
    const QByteArray text = db.connectionText("DEFAULT COMPANY=1\r\n");
    ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, text.constData()); }), "");
    QPointer<QThread> worker;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        worker = QThread::currentThread();
        done.release();
    });
    done.acquire();
    ASSERT_FALSE(worker.isNull());
    host.LibExit();
    EXPECT_TRUE(worker.isNull());
}

// A failure that a handler let out into the loop ends in the module's error
// box at its application object, and the loop goes on.
TEST(OwnApplication, AFailureThatReachesTheApplicationEndsInTheErrorBox) {
    class Failing : public QObject {
    protected:
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User) throw std::runtime_error("Sessão encerrada");
            return QObject::event(event);
        }
    };
    DatabaseFixture db;
    ModuleHost host;
    const QByteArray text = db.connectionText("DEFAULT COMPANY=1\r\n");
    ASSERT_EQ(host.run([&] { host.DBSyncXE(0, 0, text.constData()); }), "");
    {
        Failing failing;
        QString shown;
        QEventLoop loop;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->objectName() == QStringLiteral("ErrorMessageBox")) {
                shown = box->text();
                box->accept();
            } else if (!shown.isEmpty()) {
                loop.quit();  // the loop went on past the failure
            }
        });
        answer.start(10);
        QTimer::singleShot(30'000, &loop, [&] {
            ADD_FAILURE() << "no error box";
            loop.quit();
        });
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        loop.exec();
        EXPECT_EQ(shown, QStringLiteral("Sessão encerrada"));
    }
    host.LibExit();
}

} // namespace
} // namespace vorda::testing
