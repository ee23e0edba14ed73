// The preview window driven as a user does, offscreen.
#include "forms/preview/preview_window.h"
#include "report/report.h"
#include "report_fixture.h"

#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::forms {
namespace {

using report::test::Table;

// A three-page report that counts how often it is produced.
struct ThreePages {
    ThreePages() : rows(QStringLiteral("rows"), {QStringLiteral("N")}, numbered()) {
        report.setDataPipeline(&rows.pipeline);
        report.setBeforePrint([this](report::ReportBody&) { ++generations; });
        report.detail().setHeight(100);
        auto& field = report.detail().add<report::DataField>(QStringLiteral("N"));
        field.setData(&rows.pipeline, QStringLiteral("N"));
        field.setGeometry(0, 0, 50, 5);
    }
    static QVector<QVector<QVariant>> numbered() {
        QVector<QVector<QVariant>> rows;
        for (int i = 1; i <= 6; ++i) rows.append({QStringLiteral("Linha %1").arg(i)});
        return rows;
    }

    Table rows;
    report::Report report{QStringLiteral("ppRel")};
    int generations = 0;
};

// Opens the window on the report, runs `body` once it has generated, and
// returns whether Execute came back.
bool runPreview(TCF_Preview7& window, report::Report& report, const std::function<void()>& body) {
    bool returned = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.Executed; }, 5000));
        body();
        if (window.isVisible()) window.B_Sair->click();
    });
    window.Execute(&report);
    returned = true;
    return returned;
}

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
}

TEST(PreviewWindow, GeneratesOnceWhenItOpensAndThePageBoxFollowsPaging) {
    ThreePages fixture;
    TCF_Preview7 window;
    CF_Preview7 = &window;
    runPreview(window, fixture.report, [&] {
        EXPECT_TRUE(window.isMaximized());
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        EXPECT_EQ(window.ppViewer1->pageCount(), 3);
        EXPECT_EQ(window.NumEdit1->Value(), 1);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(window.ZoomComboBox->currentText(), QStringLiteral("Largura da Página"));

        window.SpeedButton5->click();
        EXPECT_EQ(window.NumEdit1->Value(), 2);
        EXPECT_EQ(window.NumEdit1->selectedText(), window.NumEdit1->text());
        window.SpeedButton6->click();
        EXPECT_EQ(window.NumEdit1->Value(), 3);
        window.SpeedButton4->click();
        window.SpeedButton3->click();
        EXPECT_EQ(window.NumEdit1->Value(), 1);

        // Leaving and re-entering the box, zooming and Ctrl+G generate nothing again.
        press(window.NumEdit1, Qt::Key_Tab);
        EXPECT_TRUE(window.ZoomComboBox->hasFocus());
        press(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        window.ZoomComboBox->setCurrentIndex(4);
        window.ZoomComboBoxChange(window.ZoomComboBox);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        EXPECT_EQ(fixture.generations, 1);
    });
    EXPECT_EQ(fixture.generations, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(PreviewWindow, ZoomChoicesApplyAndLeaveTheFocusInTheSelectedPageBox) {
    ThreePages fixture;
    TCF_Preview7 window;
    runPreview(window, fixture.report, [&] {
        const auto choose = [&](const QString& item) {
            ASSERT_TRUE(window.NumEdit1->hasFocus());
            press(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(window.ZoomComboBox->hasFocus());
            window.ZoomComboBox->setCurrentText(item);
            window.ZoomComboBoxChange(window.ZoomComboBox);
            EXPECT_TRUE(window.NumEdit1->hasFocus()) << item.toStdString();
            EXPECT_EQ(window.NumEdit1->selectedText(), window.NumEdit1->text()) << item.toStdString();
        };
        const auto zoomAt = [&](const QString& item) {
            choose(item);
            return window.ppViewer1->pixelsPerMm();
        };
        const double normal = zoomAt(QStringLiteral("Tamanho Normal"));
        EXPECT_DOUBLE_EQ(zoomAt(QStringLiteral("100%")), normal);
        EXPECT_DOUBLE_EQ(zoomAt(QStringLiteral("50%")), normal / 2);
        choose(QStringLiteral("Página Inteira"));
        EXPECT_EQ(window.ppViewer1->zoomSetting(), report::Viewer::zsWholePage);
        choose(QStringLiteral("Largura da Página"));
        EXPECT_EQ(window.ppViewer1->zoomSetting(), report::Viewer::zsPageWidth);

        // Ctrl+Z and Ctrl+G from the text-search box too, where they would be the box's Undo.
        auto* search = window.ppViewer1->findChild<QLineEdit*>(QStringLiteral("Search"));
        ASSERT_NE(search, nullptr);
        search->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Linha"));
        press(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(window.ZoomComboBox->hasFocus());
        EXPECT_EQ(search->text(), QStringLiteral("Linha"));
        search->setFocus(Qt::MouseFocusReason);
        press(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
    });
}

TEST(PreviewWindow, PageBoxKeysScrollAndPage) {
    ThreePages fixture;
    TCF_Preview7 window;
    runPreview(window, fixture.report, [&] {
        window.ZoomComboBox->setCurrentText(QStringLiteral("150%"));
        window.ZoomComboBoxChange(window.ZoomComboBox);
        QScrollBar* v = window.ppViewer1->verticalScrollBar();
        ASSERT_GT(v->maximum(), 0);
        QWidget* box = window.NumEdit1;

        press(box, Qt::Key_Down);
        EXPECT_EQ(v->value(), v->singleStep());
        press(box, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        press(box, Qt::Key_PageDown);  // at the bottom: the top of the next page
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(window.NumEdit1->Value(), 2);
        EXPECT_EQ(v->value(), 0);
        press(box, Qt::Key_PageUp);  // at the top: the bottom of the previous page
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        press(box, Qt::Key_PageUp);
        EXPECT_EQ(v->value(), std::max(0, v->maximum() - 10 * v->singleStep()));

        press(box, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
        press(box, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);  // only to the top of this page
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(v->value(), 0);
        press(box, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);

        // Enter goes to the typed page and keeps the focus in the box.
        window.NumEdit1->selectAll();
        QTest::keyClicks(box, QStringLiteral("3"));
        press(box, Qt::Key_Return);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
        EXPECT_TRUE(box->hasFocus());
        // Leaving the box also goes to its page; a page beyond the report changes nothing.
        window.NumEdit1->selectAll();
        QTest::keyClicks(box, QStringLiteral("2"));
        press(box, Qt::Key_Tab);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
        window.NumEdit1->setFocus(Qt::TabFocusReason);
        window.NumEdit1->selectAll();
        QTest::keyClicks(box, QStringLiteral("35"));
        press(box, Qt::Key_Return);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
        // The box shows the page on screen again, not the one refused.
        EXPECT_EQ(window.NumEdit1->Value(), 2);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 2 de 3"));
        QTest::keyClicks(box, QStringLiteral("0"));
        press(box, Qt::Key_Tab);
        EXPECT_EQ(window.NumEdit1->Value(), 2);
    });
}

TEST(PreviewWindow, EscapeClosesTheWindowAndExecuteReturns) {
    ThreePages fixture;
    TCF_Preview7 window;
    bool closedByEscape = false;
    const bool returned = runPreview(window, fixture.report, [&] {
        press(window.ZoomComboBox, Qt::Key_Escape);
        closedByEscape = !window.isVisible();
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(returned);
    EXPECT_EQ(window.ppViewer1->report(), &fixture.report);  // the caller still owns and finds it
}

TEST(PreviewWindow, ControlsCarryTheirNamesCaptionsAndPlaces) {
    TCF_Preview7 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(window.findChild<QToolButton*>(QStringLiteral("B_Sair"))->geometry(), QRect(0, 0, 65, 50));
    EXPECT_EQ(window.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->geometry(), QRect(65, 0, 65, 50));
    EXPECT_EQ(window.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    EXPECT_EQ(window.NumEdit1->geometry(), QRect(61, 19, 34, 24));
    EXPECT_EQ(window.SpeedButton6->toolTip(), QStringLiteral("Última página"));
    QStringList zoomItems;
    for (int i = 0; i < window.ZoomComboBox->count(); ++i) zoomItems << window.ZoomComboBox->itemText(i);
    EXPECT_EQ(zoomItems, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                                      "75%", "100%", "150%"}));
    EXPECT_EQ(window.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(window.Irparapgina1->text(), QStringLiteral("Ir para página ..."));
    EXPECT_EQ(window.L_Status->text(), QStringLiteral("..."));
    EXPECT_EQ(window.ppViewer1->DeadSpace(), 30);
}

} // namespace
} // namespace vorda::forms
