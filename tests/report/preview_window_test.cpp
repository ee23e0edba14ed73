// The preview window driven as a user does, offscreen.
#include "../forms/beep_counter.h"
#include "forms/preview/preview_window.h"
#include "modal_driver.h"
#include "report/report.h"
#include "report/viewer/page_view.h"
#include "report_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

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

        QTest::mouseClick(window.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(window.NumEdit1->Value(), 2);
        EXPECT_EQ(window.NumEdit1->selectedText(), window.NumEdit1->text());
        window.SpeedButton6->click();
        EXPECT_EQ(window.NumEdit1->Value(), 3);
        QTest::mouseClick(window.SpeedButton4, Qt::LeftButton);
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
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página inexistente: páginas de 1 a 3"));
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

// The page box is typed over, never mixed with the page shown: a click or
// Ctrl+A selects the whole number; a page outside the report is refused with
// a beep and the status line says which pages there are.
TEST(PreviewWindow, ThePageBoxIsReadyToBeTypedOverAndSaysWhichPagesExist) {
    ThreePages fixture;
    TCF_Preview7 window;
    runPreview(window, fixture.report, [&] {
        TNumEdit* box = window.NumEdit1;
        QTest::mouseClick(window.SpeedButton5, Qt::LeftButton);
        ASSERT_EQ(box->text(), QStringLiteral("2"));
        press(box, Qt::Key_End);
        ASSERT_FALSE(box->hasSelectedText());
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        EXPECT_EQ(box->selectedText(), QStringLiteral("2"));
        press(box, Qt::Key_End);
        press(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), QStringLiteral("2"));

        BeepCounter beeps;
        QTest::keyClicks(box, QStringLiteral("35"));
        press(box, Qt::Key_Return);
        EXPECT_EQ(beeps.count(), 2);  // Enter, which the key filter refuses, and the page
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(box->text(), QStringLiteral("2"));
        EXPECT_EQ(box->selectedText(), QStringLiteral("2"));
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página inexistente: páginas de 1 a 3"));
        // Going to the page shown says the page again.
        press(box, Qt::Key_Return);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 2 de 3"));
    });
}

// Esc in the page box or the text-search box after their text changed undoes
// that (the page box shows the page again, the search box empties) and the
// window stays; Esc then, or in an unchanged box, closes the window.
TEST(PreviewWindow, EscapeInAChangedBoxUndoesTheChangeAndOtherwiseCloses) {
    struct Case {
        const char* name;
        bool inSearchBox;
        const char* typed;
        const char* afterEscape;
    };
    const Case cases[] = {
        {"page box typed over", false, "3", "1"},
        {"page box unchanged", false, "", nullptr},
        {"search box with text", true, "Linha", ""},
        {"search box empty", true, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages fixture;
        TCF_Preview7 window;
        bool closedByFirstEscape = false;
        bool closedBySecondEscape = false;
        runPreview(window, fixture.report, [&] {
            QLineEdit* box = c.inSearchBox ? window.ppViewer1->searchBox() : window.NumEdit1;
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            if (c.inSearchBox && *c.typed) press(box, Qt::Key_Return);
            press(box, Qt::Key_Escape);
            closedByFirstEscape = !window.isVisible();
            if (closedByFirstEscape) return;
            EXPECT_EQ(box->text(), QString::fromUtf8(c.afterEscape));
            EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 1 de 3"));  // no search hit left
            press(box, Qt::Key_Escape);
            closedBySecondEscape = !window.isVisible();
        });
        EXPECT_EQ(closedByFirstEscape, c.afterEscape == nullptr);
        EXPECT_EQ(closedBySecondEscape, c.afterEscape != nullptr);
    }
}

// Ten pages of two rows; `onRow` runs before each row prints, while the
// report is being made, with the number of rows begun so far.
struct TenPages {
    TenPages() : rows(QStringLiteral("rows"), {QStringLiteral("N")}, numbered()) {
        report.setDataPipeline(&rows.pipeline);
        report.detail().setHeight(120);
        auto& field = report.detail().add<report::DataField>(QStringLiteral("N"));
        field.setData(&rows.pipeline, QStringLiteral("N"));
        field.setGeometry(0, 0, 50, 5);
        report.footer().setHeight(10);
        auto& pageNo = report.footer().add<report::SystemValue>(QStringLiteral("PageNo"));
        pageNo.setKind(report::SystemValue::Kind::PageNumberOfCount);
        pageNo.setGeometry(150, 1, 40, 4);
        report.detail().setBeforePrint([this](report::Band&) {
            if (onRow) onRow(++rowsBegun);
        });
    }
    static QVector<QVector<QVariant>> numbered() {
        QVector<QVector<QVariant>> rows;
        for (int i = 1; i <= 20; ++i) rows.append({QStringLiteral("Linha %1").arg(i)});
        return rows;
    }

    Table rows;
    report::Report report{QStringLiteral("ppRel")};
    int rowsBegun = 0;
    std::function<void(int)> onRow;
};

bool waitCursorShown() {
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(PreviewWindow, ShowsPagesAsTheyAreMadeAndAnswersMeanwhile) {
    TenPages fixture;
    TCF_Preview7 window;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    bool checked = false;
    fixture.onRow = [&](int row) {
        if (row != 11) return;  // four pages made, the fifth being laid out
        checked = true;
        EXPECT_GT(ticks, 0);  // the event loop ran between pages
        EXPECT_EQ(window.ppViewer1->pageCount(), 4);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Gerando página 5..."));
        EXPECT_TRUE(waitCursorShown());
        // The count is not known yet: the footer says so rather than a wrong number.
        EXPECT_TRUE(report::test::findText(window.ppViewer1->document()->page(0), QStringLiteral("Página 1 de ...")));
        // The user pages through what is made; the last page made is as far as it goes.
        QTest::mouseClick(window.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
        window.SpeedButton6->click();
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 4);
        QTest::mouseClick(window.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
    };
    ticker.start(0);
    runPreview(window, fixture.report, [&] {
        EXPECT_TRUE(checked);
        EXPECT_EQ(window.ppViewer1->pageCount(), 10);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);  // where the user was
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 3 de 10"));
        EXPECT_FALSE(waitCursorShown());
        for (int p = 0; p < 10; ++p)
            EXPECT_TRUE(report::test::findText(window.ppViewer1->document()->page(p),
                                               QStringLiteral("Página %1 de 10").arg(p + 1)));
    });
}

TEST(PreviewWindow, EscapeWhileMakingPagesCancelsTheRunAndTheReportRunsAgain) {
    TenPages fixture;
    {
        TCF_Preview7 window;
        fixture.onRow = [&](int row) {
            if (row == 7) press(window.NumEdit1, Qt::Key_Escape);
        };
        QTimer::singleShot(5000, &window, [&] { window.close(); });  // a safety net, not the test
        window.Execute(&fixture.report);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Executed);
        EXPECT_FALSE(window.ppViewer1->generating());
        EXPECT_LT(fixture.rowsBegun, 10);  // stopped at the next page, not at the end
        EXPECT_FALSE(waitCursorShown());
    }
    fixture.onRow = nullptr;
    TCF_Preview7 again;
    runPreview(again, fixture.report, [&] { EXPECT_EQ(again.ppViewer1->pageCount(), 10); });
}

// Types a page number into the page box and presses Enter, as a user does.
void typePage(TCF_Preview7& window, const QString& page) {
    window.NumEdit1->selectAll();
    QTest::keyClicks(window.NumEdit1, page);
    press(window.NumEdit1, Qt::Key_Return);
}

// A page typed while pages are made waits for that page: it is shown as soon
// as it is made, or, when the run ends without it, the last page with a beep.
// (Enter itself beeps too: the box's key filter refuses it.)
TEST(PreviewWindow, APageTypedBeforeItIsMadeIsShownWhenItIs) {
    struct Case {
        const char* typed;
        int shownAtTheEnd;
        bool missing;
    };
    for (const Case& c : {Case{"9", 9, false}, Case{"15", 10, true}}) {
        SCOPED_TRACE(c.typed);
        TenPages fixture;
        TCF_Preview7 window;
        BeepCounter beeps;
        const QString typed = QString::fromLatin1(c.typed);
        fixture.onRow = [&](int row) {
            if (row == 5) {  // one page made
                typePage(window, typed);
                EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
                EXPECT_EQ(window.NumEdit1->text(), typed);
                EXPECT_EQ(window.L_Status->text(), QStringLiteral("Aguardando a página %1. Gerando página 2...").arg(typed));
            } else if (row == 18) {  // eight pages made
                EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
            } else if (row == 20 && c.shownAtTheEnd == 9) {  // the ninth is made
                EXPECT_EQ(window.ppViewer1->absolutePageNo(), 9);
                EXPECT_EQ(window.NumEdit1->Value(), 9);
            }
        };
        runPreview(window, fixture.report, [&] {
            EXPECT_EQ(window.ppViewer1->absolutePageNo(), c.shownAtTheEnd);
            EXPECT_EQ(window.NumEdit1->Value(), c.shownAtTheEnd);
            EXPECT_EQ(window.L_Status->text(), c.missing ? QStringLiteral("Página inexistente: páginas de 1 a 10")
                                                         : QStringLiteral("Página 9 de 10"));
            EXPECT_EQ(beeps.count(), 1 + c.missing);
        });
    }
}

// "Last page" while pages are made shows the last one made, and the report's
// last page once the run has made it; paging meanwhile drops that.
TEST(PreviewWindow, LastPageDuringTheRunGoesToTheReportsLastPage) {
    struct Case {
        const char* name;
        std::function<void(TCF_Preview7&)> lastPage;
    };
    const Case cases[] = {
        {"button", [](TCF_Preview7& window) { QTest::mouseClick(window.SpeedButton6, Qt::LeftButton); }},
        {"Ctrl+End in the page box", [](TCF_Preview7& window) { press(window.NumEdit1, Qt::Key_End, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TenPages fixture;
        TCF_Preview7 window;
        BeepCounter beeps;
        fixture.onRow = [&](int row) {
            if (row != 11) return;  // four pages made
            c.lastPage(window);
            EXPECT_EQ(window.ppViewer1->absolutePageNo(), 4);
            EXPECT_EQ(window.L_Status->text(), QStringLiteral("Aguardando a última página. Gerando página 5..."));
        };
        runPreview(window, fixture.report, [&] {
            EXPECT_EQ(window.ppViewer1->absolutePageNo(), 10);
            EXPECT_EQ(window.NumEdit1->Value(), 10);
            EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 10 de 10"));
            EXPECT_EQ(beeps.count(), 0);
        });
    }
}

// A search made while pages are made finds what is made so far; when the run
// ends it counts the whole report, and the hit shown stays marked.
TEST(PreviewWindow, ASearchMadeDuringTheRunKeepsItsResultWhenTheRunEnds) {
    TenPages fixture;
    TCF_Preview7 window;
    QLineEdit* search = window.ppViewer1->searchBox();
    fixture.onRow = [&](int row) {
        if (row != 11) return;  // four pages made: "Linha 1" is there, "Linha 10" to "Linha 19" are not
        QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
        QTest::keyClicks(search, QStringLiteral("LINHA 1"));
        press(search, Qt::Key_Return);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Ocorrência 1 de 1"));
    };
    runPreview(window, fixture.report, [&] {
        const auto* page = window.ppViewer1->findChild<report::PageView*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
        EXPECT_FALSE(page->mark().isNull());
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Ocorrência 1 de 11"));
        press(search, Qt::Key_Return);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Ocorrência 2 de 11"));
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 5);  // "Linha 10"
    });
}

// The outline ("Sumário") shows the pages as they are made.
TEST(PreviewWindow, TheOutlineFillsAsPagesAreMade) {
    TenPages fixture;
    TCF_Preview7 window;
    int entriesDuringTheRun = -1;
    fixture.onRow = [&](int row) {
        if (row == 11) entriesDuringTheRun = window.ppViewer1->outlineView()->model()->rowCount();
    };
    runPreview(window, fixture.report, [&] {
        EXPECT_EQ(entriesDuringTheRun, 4);
        EXPECT_EQ(window.ppViewer1->outlineView()->model()->rowCount(), 10);
    });
}

// A run that fails part-way (a handler's query fails while page 6 is laid
// out) leaves the five pages handed over, complete for that count, and they
// are not printed: their count is not the report's.
TEST(PreviewWindow, AFailedRunShowsThePagesMadeAndRefusesToPrintThem) {
    TenPages fixture;
    TCF_Preview7 window;
    BeepCounter beeps;
    fixture.onRow = [&](int row) {
        if (row == 5) typePage(window, QStringLiteral("9"));  // awaited, never made
        if (row == 12) throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    };
    test::MessageBoxAnswerer errors(test::kErrorMessageBox);
    int printDialogs = 0;
    QTimer printDialogCloser;
    QObject::connect(&printDialogCloser, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            ++printDialogs;
            dialog->reject();
        }
    });
    printDialogCloser.start(10);
    const auto checkAfterTheFailure = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.texts().isEmpty(); }, 5000));
        EXPECT_FALSE(window.ppViewer1->generating());
        EXPECT_EQ(window.ppViewer1->pageCount(), 5);
        EXPECT_EQ(window.ppViewer1->thumbnailList()->model()->rowCount(), 5);
        EXPECT_EQ(window.ppViewer1->outlineView()->model()->rowCount(), 5);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 5);  // the last there is, for the page awaited
        EXPECT_EQ(window.NumEdit1->Value(), 5);
        EXPECT_EQ(beeps.count(), 2);  // Enter, and the page awaited that never came
        EXPECT_EQ(window.L_Status->text(),
                  QStringLiteral("Página inexistente: páginas de 1 a 5 (relatório interrompido)"));
        const report::Document& shown = *window.ppViewer1->document();
        ASSERT_EQ(shown.pageCount(), 5);
        for (int p = 0; p < 5; ++p)
            EXPECT_TRUE(report::test::findText(shown.page(p), QStringLiteral("Página %1 de 5").arg(p + 1))) << p;
        EXPECT_EQ(report::test::pageOf(shown, QStringLiteral("Linha 11")), -1);

        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
        EXPECT_EQ(printDialogs, 0);
        ASSERT_EQ(errors.texts().size(), 2);
        EXPECT_TRUE(errors.texts()[1].contains(QStringLiteral("interrompido"))) << errors.texts()[1].toStdString();
    };
    QTimer::singleShot(0, &window, [&] {
        checkAfterTheFailure();
        window.B_Sair->click();
    });
    window.Execute(&fixture.report);
    EXPECT_TRUE(errors.texts().front().contains(QStringLiteral("ORA-03113")));
}

// A page of four digits (a day of 100,000 carcasses has 1,020 pages) is
// typed or pasted whole; a number beyond the last page beeps and the box
// shows the page on screen. (Enter itself beeps: the key filter refuses it.)
TEST(PreviewWindow, ThePageBoxTakesAsManyDigitsAsTheReportHasPages) {
    auto document = std::make_shared<report::Document>();
    for (int p = 0; p < 1020; ++p) document->addPage(QSizeF(210, 297));
    TCF_Preview7 window;
    window.ppViewer1->receiveDocument(document);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.NumEdit1->hasFocus(); }, 5000));

    struct Case {
        QString page;
        bool pasted;
        int shown;
        bool refused;
    };
    const Case cases[] = {
        {QStringLiteral("1019"), false, 1019, false},
        {QStringLiteral("7"), false, 7, false},
        {QStringLiteral("1020"), true, 1020, false},
        {QStringLiteral("1021"), false, 1020, true},
        {QString(400, QLatin1Char('9')), true, 1020, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.left(10).toStdString());
        BeepCounter beeps;
        window.NumEdit1->selectAll();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.page);
            press(window.NumEdit1, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(window.NumEdit1, c.page);
        }
        EXPECT_EQ(window.NumEdit1->text(), c.page);
        press(window.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), c.shown);
        EXPECT_EQ(window.NumEdit1->Value(), c.shown);
        EXPECT_EQ(beeps.count(), 1 + c.refused);
    }
    window.close();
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
