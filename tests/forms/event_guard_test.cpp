#include "forms/event_guard.h"

#include "data/database_error.h"
#include "forms/abort.h"
#include "forms/module_frame.h"
#include "forms/qt_translations.h"
#include "modal_driver.h"

#include <QAbstractButton>
#include <QMessageBox>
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
    bool ran = false;
    EXPECT_TRUE(runHandler(&window, [&] { ran = true; }));

    EXPECT_TRUE(ran);
    EXPECT_EQ(closer.texts(), (QStringList{QStringLiteral("'x' is not a valid integer value"),
                                           QStringLiteral("ORA-00942: table or view does not exist")}));
    EXPECT_EQ(closer.titles(), QStringList(2, QStringLiteral("Mapeamento de Câmaras de Resfriamento V2")));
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
