#include "forms/print_form.h"

#include "forms/num_edit.h"
#include "forms/preview/preview_window.h"
#include "modal_driver.h"
#include "report/report.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using vorda::forms::TCF_Print_Form7;

namespace {

// A report window whose preview and print logic the test supplies.
class ReportWindow : public TCF_Print_Form7 {
public:
    void B_VisualizaClick(QObject* Sender) override {
        TCF_Print_Form7::B_VisualizaClick(Sender);
        if (onVisualiza) onVisualiza(Sender);
    }
    void B_ImprimeClick(QObject* Sender) override {
        TCF_Print_Form7::B_ImprimeClick(Sender);
        if (onImprime) onImprime(Sender);
    }
    std::function<void(QObject*)> onVisualiza;
    std::function<void(QObject*)> onImprime;
};

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ReportWindow>();
        edit = new vorda::forms::TNumEdit(window.get());
        edit->setGeometry(10, 60, 100, 22);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<ReportWindow> window;
    vorda::forms::TNumEdit* edit = nullptr;
    vorda::test::MessageBoxAnswerer errors{vorda::test::kErrorMessageBox};
};

} // namespace

TEST(PrintFormDesign, CaptionSizeButtonsAndMenu) {
    TCF_Print_Form7 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.size(), QSize(481, 199));
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);

    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"B_Visualiza", {5, 2, 65, 26}, "&Visualiza", "Exibir o relatório em vídeo"},
        {"B_Imprime", {70, 2, 65, 26}, "&Imprime", "Imprimir o relatório"},
        {"B_Sair", {143, 2, 65, 26}, "&Sair", "Fechar a janela"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = form.findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form.ToolBar1);
        EXPECT_EQ(button->geometry(), b.geometry);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_TRUE(button->autoRaise());
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    }
    EXPECT_EQ(form.B_Visualiza->shortcut(), QKeySequence(Qt::ALT | Qt::Key_V));
    EXPECT_EQ(form.B_Imprime->shortcut(), QKeySequence(Qt::ALT | Qt::Key_I));
    EXPECT_EQ(form.B_Sair->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(form.Template_Separator2->geometry(), QRect(135, 2, 8, 26));

    QStringList items;
    for (QAction* action : form.Print_PopupMenu->actions())
        items << action->objectName() + ' ' + action->text() + ' ' + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"Visualiza1 &Visualiza Ctrl+I", "Imprime1 &Imprime Ctrl+P", "N2  ",
                                  "Sair1 &Sair Ctrl+F4"}));
    EXPECT_TRUE(form.N2->isSeparator());
    EXPECT_EQ(form.contextMenuPolicy(), Qt::DefaultContextMenu) << "the menu is not attached";
    EXPECT_TRUE(form.PrintDialog1()->testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_EQ(form.PrintDialog1()->objectName(), QStringLiteral("PrintDialog1"));
}

TEST_F(PrintFormTest, ASecondClickWhileTheActionRunsDoesNothing) {
    int runs = 0;
    window->onVisualiza = [&](QObject*) {
        ++runs;
        EXPECT_TRUE(window->BotaoClicado());
        // A modal loop, as the preview window runs one; both buttons are clicked inside it.
        QEventLoop loop;
        QTimer::singleShot(0, window.get(), [&] {
            window->B_Visualiza->click();
            window->B_Imprime->click();
            loop.quit();
        });
        loop.exec();
    };
    int prints = 0;
    window->onImprime = [&](QObject*) { ++prints; };

    window->B_Visualiza->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(prints, 0);
    EXPECT_FALSE(window->BotaoClicado());
    EXPECT_TRUE(errors.texts().isEmpty()) << "the refused click shows nothing";

    window->B_Imprime->click();
    EXPECT_EQ(prints, 1);
}

TEST_F(PrintFormTest, AfterTheHandlerFailsTheNextClickRunsItAgain) {
    int runs = 0;
    window->onVisualiza = [&](QObject*) {
        if (++runs == 1) throw std::runtime_error("falhou");
    };
    window->B_Visualiza->click();
    EXPECT_FALSE(window->BotaoClicado());
    EXPECT_EQ(errors.texts(), QStringList{QStringLiteral("falhou")});
    EXPECT_TRUE(window->isVisible());

    window->B_Visualiza->click();
    EXPECT_EQ(runs, 2);
}

TEST_F(PrintFormTest, MenuItemsGoThroughTheGuardWithTheButtonAsSender) {
    QList<QObject*> senders;
    window->onVisualiza = [&](QObject* Sender) { senders << Sender; };
    window->onImprime = [&](QObject* Sender) { senders << Sender; };
    window->Visualiza1->trigger();
    window->Imprime1->trigger();
    window->B_Imprime->click();
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Visualiza, window->B_Imprime, window->B_Imprime}));

    window->Sair1->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PrintFormTest, TheFocusedControlHasLeftWhenTheHandlerStarts) {
    int exits = 0;
    QObject::connect(edit, &vorda::forms::TNumEdit::exited, [&] { ++exits; });
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    int exitsSeen = -1;
    QWidget* focusedDuringAction = edit;
    window->onVisualiza = [&](QObject*) {
        exitsSeen = exits;
        focusedDuringAction = QApplication::focusWidget();
    };
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(exitsSeen, 1);
    EXPECT_EQ(focusedDuringAction, window.get()) << "no control has the focus during the action";
}

TEST_F(PrintFormTest, WithoutADerivedHandlerTheButtonsDoNothing) {
    TCF_Print_Form7 plain;
    plain.show();
    plain.B_Visualiza->click();
    plain.B_Imprime->click();
    EXPECT_TRUE(plain.isVisible());
    EXPECT_FALSE(plain.BotaoClicado());
    EXPECT_TRUE(errors.texts().isEmpty());

    QTest::mouseClick(plain.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(plain.isVisible());
}

TEST_F(PrintFormTest, UnattachedMenuShortcutsHaveNoEffect) {
    int runs = 0;
    window->onVisualiza = [&](QObject*) { ++runs; };
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    // The accelerator presses the button visibly, then clicks it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000)) << "the button's accelerator works";
}

TEST_F(PrintFormTest, PreviewShowsTheReportUntilClosedAndThenReleasesTheWindow) {
    vorda::report::Report report(QStringLiteral("ppRel"));
    QPointer<vorda::forms::TCF_Preview7> shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (vorda::forms::CF_Preview7 && vorda::forms::CF_Preview7->isVisible()) {
            shown = vorda::forms::CF_Preview7;
            EXPECT_TRUE(shown->isModal());
            EXPECT_TRUE(window->BotaoClicado());
            shown->close();
        }
    });
    closer.start(20);
    window->onVisualiza = [&](QObject* Sender) { window->Preview(Sender, &report); };

    window->B_Visualiza->click();
    ASSERT_FALSE(shown.isNull()) << "released only once the current event is handled";
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(shown->parent(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(vorda::forms::CF_Preview7.isNull());
    EXPECT_TRUE(errors.texts().isEmpty());
}
