#include "forms/event_guard.h"

#include "data/database_error.h"
#include "forms/abort.h"
#include "forms/module_frame.h"
#include "forms/qt_translations.h"
#include "modal_driver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using vorda::forms::runHandler;

TEST(EventGuard, ShowsAnErrorInAMessageBoxAndSwallowsTheSilentAbort) {
    QWidget window;
    window.show();
    vorda::test::MessageBoxAnswerer closer(vorda::test::kErrorMessageBox);

    EXPECT_FALSE(runHandler(&window, [] { throw std::runtime_error("'x' is not a valid integer value"); }));
    EXPECT_FALSE(runHandler(&window, [] {
        throw vorda::data::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
    }));
    EXPECT_FALSE(runHandler(&window, [] { throw vorda::forms::Abort(); }));
    // Not an exception class: nothing at all leaves for the event loop.
    EXPECT_FALSE(runHandler(&window, [] { throw 42; }));
    bool ran = false;
    EXPECT_TRUE(runHandler(&window, [&] { ran = true; }));

    EXPECT_TRUE(ran);
    EXPECT_EQ(closer.texts(), (QStringList{QStringLiteral("'x' is not a valid integer value"),
                                           QStringLiteral("ORA-00942: table or view does not exist"),
                                           QStringLiteral("Falha sem descrição no módulo.")}));
    EXPECT_EQ(closer.titles(), QStringList(3, QStringLiteral("Mapeamento de Câmaras de Resfriamento V2")));
    EXPECT_TRUE(window.isVisible());
}

// A slot connected through guardedSlot: the click whose work fails shows the
// box, and the next click works.
TEST(EventGuard, AGuardedSlotEndsItsFailureInTheBoxAndTheWindowGoesOn) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Gravar"), &window);
    window.show();
    const QString cancelled = QStringLiteral("ORA-01013: user requested cancel of current operation");
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, &window, vorda::forms::guardedSlot(&window, [&](bool) {
        if (++clicks == 1) throw vorda::data::DatabaseError(1013, cancelled);
    }));
    vorda::test::MessageBoxAnswerer closer(vorda::test::kErrorMessageBox);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closer.texts(), QStringList{cancelled});
    EXPECT_TRUE(window.isVisible());
}

// What LibExit releases waits for the module's code on the stack: the
// handlers' frames, the error box's included.
TEST(ModuleFrame, DeferredWorkRunsOnceTheOutermostFrameHasReturned) {
    QWidget window;
    QString order;
    runHandler(&window, [&] {
        runHandler(&window, [&] {
            vorda::forms::ModuleFrame::whenUnwound([&] { order += QStringLiteral("released "); });
            order += QStringLiteral("inner ");
        });
        order += QStringLiteral("outer ");
    });
    order += QStringLiteral("returned");
    EXPECT_EQ(order, QStringLiteral("inner outer released returned"));

    vorda::forms::ModuleFrame::whenUnwound([&] { order += QStringLiteral(", at once"); });
    EXPECT_EQ(order, QStringLiteral("inner outer released returned, at once"));
}

TEST(QtTranslations, QtsOwnTextsArePortuguese) {
    ASSERT_TRUE(vorda::forms::installQtTranslations()) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_TRUE(vorda::forms::installQtTranslations());  // once is enough, twice does no harm
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}
