#include "parameter_form_driver.h"
#include "parameter_form_fixture.h"

#include "data/client_data_set.h"
#include "forms/date_box.h"
#include "forms/preview/preview_window.h"
#include "reports/camara/chamber_report.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

namespace vorda::camara::test {
namespace {

using search::TF_PesquisaMultiplaSelecao7;

const QStringList kCompanyOneChambers = {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110"};

// How the focus comes into the date box before the user types.
enum class Entry { Tab, ClickOnTheDay };

class ParameterFormWindowTest : public ::testing::Test {
protected:
    ParameterFormWindowTest() : session(DemoSession::instance()), window(shownWindow()) {}

    // Opens and closes the line box's list on the line at that place.
    void chooseLine(int index) {
        window->DBLookupComboBoxLinha->showPopup();
        window->DBLookupComboBoxLinha->setCurrentIndex(index);
        window->DBLookupComboBoxLinha->hidePopup();
    }

    // Clicks the button and answers the search with the codes; returns what it offered.
    QStringList searchWith(QToolButton* button, const QStringList& chosen) {
        QStringList offered;
        whenModalOpens<TF_PesquisaMultiplaSelecao7>([&](TF_PesquisaMultiplaSelecao7& dialog) {
            offered = offeredCodes(dialog);
            confirmCodes(dialog, chosen);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return offered;
    }

    // Tab from the line box, or a click on the day.
    void enterTheDateBox(Entry entry) {
        if (entry == Entry::Tab) {
            window->DBLookupComboBoxLinha->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            QTest::mouseClick(window->cxDateEditDataAbate, Qt::LeftButton, {}, QPoint(3, 10));
        }
        ASSERT_EQ(QApplication::focusWidget(), window->cxDateEditDataAbate);
    }

    DemoSession& session;
    std::unique_ptr<TF_RMapeamentoCamaraResfriamento2> window;
};

TEST_F(ParameterFormWindowTest, ControlsCarryTheirNamesPlacesAndTabOrder) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"));
    EXPECT_EQ(window->size(), QSize(508, 320));
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"DBLookupComboBoxLinha", {115, 74, 353, 21}}, {"edtCamara", {115, 126, 81, 72}},
        {"btnCamara", {198, 126, 23, 23}},             {"txtCamara", {223, 129, 50, 13}},
        {"lblDestino", {51, 203, 60, 13}},             {"edtDestinos", {115, 203, 81, 72}},
        {"b_pesquisaDestino", {198, 203, 23, 22}},     {"lblDestinos", {223, 206, 50, 13}},
    };
    for (const auto& control : controls) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), control.place) << control.name;
    }
    // Right-aligned captions keep their right edge and grow leftwards to fit the text.
    const struct {
        QLabel* caption;
        QRect place;
    } captions[] = {
        {window->Label1, {36, 77, 75, 13}}, {window->Label2, {42, 104, 69, 13}}, {window->lblCamara, {75, 127, 36, 13}}};
    for (const auto& caption : captions) {
        const QRect shown = caption.caption->geometry();
        EXPECT_EQ(shown.right(), caption.place.right()) << caption.caption->objectName().toStdString();
        EXPECT_EQ(shown.top(), caption.place.top());
        EXPECT_EQ(shown.height(), caption.place.height());
        EXPECT_GE(shown.width(), std::max(caption.place.width(), caption.caption->sizeHint().width()));
    }
    EXPECT_EQ(window->cxDateEditDataAbate->geometry().topLeft(), QPoint(115, 100));
    EXPECT_EQ(window->cxDateEditDataAbate->width(), 105);
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Linha Produção"));
    EXPECT_EQ(window->lblDestino->text(), QStringLiteral("Procedência"));
    EXPECT_TRUE(window->txtCamara->font().bold());

    QStringList tabOrder;
    window->DBLookupComboBoxLinha->setFocus();
    for (int i = 0; i < 4; ++i) {
        tabOrder << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(tabOrder, QStringList({"DBLookupComboBoxLinha", "cxDateEditDataAbate", "edtCamara", "edtDestinos"}));
}

TEST_F(ParameterFormWindowTest, ShowSetsTodayTheFirstLineAndItsCompanysEmissionSetting) {
    EXPECT_EQ(window->cxDateEditDataAbate->date(), QDate::currentDate());
    EXPECT_EQ(window->cxDateEditDataAbate->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QStringList lines;
    for (int i = 0; i < window->DBLookupComboBoxLinha->count(); ++i) lines << window->DBLookupComboBoxLinha->itemText(i);
    EXPECT_EQ(lines, QStringList({"Abate Bovinos - Linha 1", "Abate Bovinos - Linha 2", "Abate Bovinos"}));
    EXPECT_EQ(window->DBLookupComboBoxLinha->currentIndex(), 0);
    EXPECT_EQ(window->lineKey(), 1.0);
    EXPECT_TRUE(window->chamberReport().ImprimiDataEmissao());
    EXPECT_EQ(window->txtCamara->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(window->lblDestinos->text(), QStringLiteral("<Todas>"));
}

TEST_F(ParameterFormWindowTest, EmissionSettingFollowsTheLineChosenWhenTheListCloses) {
    window->DBLookupComboBoxLinha->setCurrentIndex(2);  // company 2, without the list
    EXPECT_EQ(window->lineKey(), 5.0);
    EXPECT_TRUE(window->chamberReport().ImprimiDataEmissao());

    chooseLine(2);
    EXPECT_FALSE(window->chamberReport().ImprimiDataEmissao());
    chooseLine(1);
    EXPECT_EQ(window->lineKey(), 2.0);
    EXPECT_TRUE(window->chamberReport().ImprimiDataEmissao());
}

TEST_F(ParameterFormWindowTest, ChamberSearchOffersWhatIsNotChosenAndAppendsTheConfirmedCodesBelow) {
    window->edtCamara->setPlainText(QStringLiteral("105\n101"));
    window->DBLookupComboBoxLinha->setFocus();

    const QStringList offered = searchWith(window->btnCamara, {"103", "102"});

    EXPECT_EQ(offered, QStringList({"102", "103", "104", "106", "107", "108", "109", "110"}));
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("105\n101\n102\n103\n"));
    EXPECT_EQ(window->txtCamara->text(), QString());
    EXPECT_EQ(window->focusWidget(), window->edtCamara);
    EXPECT_EQ(session.inList(1), QStringList({"105", "101"}));
}

TEST_F(ParameterFormWindowTest, SearchOfTheOtherCompanysLineOffersItsChambers) {
    chooseLine(2);
    EXPECT_EQ(searchWith(window->btnCamara, {}), QStringList({"401", "402", "403"}));
    EXPECT_EQ(window->edtCamara->toPlainText(), QString());
    EXPECT_EQ(window->txtCamara->text(), QStringLiteral("<Todas>"));
}

TEST_F(ParameterFormWindowTest, CancelledSearchChangesNothingAndReleasesTheDialog) {
    window->edtDestinos->setPlainText(QStringLiteral("UE"));
    window->DBLookupComboBoxLinha->setFocus();
    whenModalOpens<TF_PesquisaMultiplaSelecao7>([](TF_PesquisaMultiplaSelecao7& dialog) {
        tickRow(dialog, 0);
        QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_pesquisaDestino, Qt::LeftButton);

    EXPECT_EQ(window->edtDestinos->toPlainText(), QStringLiteral("UE"));
    EXPECT_EQ(window->lblDestinos->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(window->focusWidget(), window->DBLookupComboBoxLinha);
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TF_PesquisaMultiplaSelecao7*>(widget), nullptr);
}

TEST_F(ParameterFormWindowTest, DestinationSearchLeavesOutTheCodesTypedAndAppendsTheChosen) {
    window->edtDestinos->setPlainText(QStringLiteral("UE\n HIL"));
    const QStringList offered = searchWith(window->b_pesquisaDestino, {"CHI", "RUS"});
    // " HIL" is written as typed, so it matches no code and HIL is still offered.
    EXPECT_EQ(offered, QStringList({"ARS", "CHI", "CHN", "HIL", "MI", "RUS"}));
    EXPECT_EQ(window->edtDestinos->toPlainText(), QStringLiteral("UE\n HIL\nCHI\nRUS\n"));
    EXPECT_EQ(window->lblDestinos->text(), QString());
    EXPECT_EQ(session.inList(3), QStringList({"UE", " HIL"}));
}

TEST_F(ParameterFormWindowTest, F3InEitherMemoOpensItsSearchAndTheKeyGoesOn) {
    QStringList chamberOffer;
    whenModalOpens<TF_PesquisaMultiplaSelecao7>([&](TF_PesquisaMultiplaSelecao7& dialog) {
        chamberOffer = offeredCodes(dialog);
        confirmCodes(dialog, {"110"});
    });
    window->edtCamara->setFocus();
    QTest::keyClick(window->edtCamara, Qt::Key_F3);
    EXPECT_EQ(chamberOffer, kCompanyOneChambers);
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("110\n"));

    QStringList destinationOffer;
    whenModalOpens<TF_PesquisaMultiplaSelecao7>([&](TF_PesquisaMultiplaSelecao7& dialog) {
        destinationOffer = offeredCodes(dialog);
        QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
    window->edtDestinos->setFocus();
    QTest::keyClick(window->edtDestinos, Qt::Key_F3);
    EXPECT_EQ(destinationOffer, QStringList({"ARS", "CHI", "CHN", "HIL", "MI", "RUS", "UE"}));
}

TEST_F(ParameterFormWindowTest, ACodeTypedAfterAConfirmedSearchGoesOnANewLineBelowTheChosen) {
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } confirmations[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"Alt+O", Qt::Key_O, Qt::AltModifier}};
    for (const auto& confirmation : confirmations) {
        SCOPED_TRACE(confirmation.how);
        window->edtCamara->clear();
        window->edtCamara->setFocus();
        QTest::keyClicks(window->edtCamara, QStringLiteral("105"));
        // The dialog's keys act once it is the active window, as on screen.
        vorda::test::whenModalIsReady<TF_PesquisaMultiplaSelecao7>(
            [](TF_PesquisaMultiplaSelecao7& dialog) { return dialog.isActiveWindow(); },
            [&](TF_PesquisaMultiplaSelecao7& dialog) {
                tickRow(dialog, 0);
                QTest::keyClick(QApplication::focusWidget(), confirmation.key, confirmation.modifiers);
                // An accelerator presses its button visibly before it clicks.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
            });
        QTest::keyClick(window->edtCamara, Qt::Key_F3);
        ASSERT_EQ(window->focusWidget(), window->edtCamara);

        QTest::keyClicks(window->edtCamara, QStringLiteral("107"));
        EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("105\n101\n107"));
    }
}

TEST_F(ParameterFormWindowTest, CloseBoxClickedUnderTheSearchIsDroppedAndTheChoiceKept) {
    window->edtCamara->setFocus();
    bool visibleUnderSearch = false;
    vorda::test::whenModalIsReady<TF_PesquisaMultiplaSelecao7>(
        [](TF_PesquisaMultiplaSelecao7& dialog) { return dialog.isActiveWindow(); },
        [&](TF_PesquisaMultiplaSelecao7& dialog) {
            // What the close box in the report window's title bar sends.
            QCloseEvent close;
            QApplication::sendEvent(window->windowHandle(), &close);
            QApplication::processEvents();
            visibleUnderSearch = window->isVisible();
            tickRow(dialog, 2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    QTest::keyClick(window->edtCamara, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(visibleUnderSearch);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("103\n"));
}

TEST_F(ParameterFormWindowTest, MagnifierHintsNameTheKeyThatSearchesFromTheMemo) {
    const struct {
        QToolButton* button;
        QString hint;
    } magnifiers[] = {{window->btnCamara, QStringLiteral("Pesquisar câmaras (F3)")},
                      {window->b_pesquisaDestino, QStringLiteral("Pesquisar procedências (F3)")}};
    for (const auto& magnifier : magnifiers) {
        // Resting the mouse on the button.
        const QPoint at(5, 5);
        QTest::mouseMove(magnifier.button, at);
        QHelpEvent rest(QEvent::ToolTip, at, magnifier.button->mapToGlobal(at));
        QApplication::sendEvent(magnifier.button, &rest);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), magnifier.hint);
        QToolTip::hideText();
    }
}

TEST_F(ParameterFormWindowTest, EnterInAMemoMovesToTheNextControlWithoutANewLine) {
    window->edtCamara->setFocus();
    QTest::keyClicks(window->edtCamara, QStringLiteral("101"));
    QTest::keyClick(window->edtCamara, Qt::Key_Return);
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("101"));
    EXPECT_EQ(QApplication::focusWidget(), window->edtDestinos);
    // Leaving the memo with a code in it clears its "<Todas>".
    EXPECT_EQ(window->txtCamara->text(), QString());
}

TEST_F(ParameterFormWindowTest, CtrlEnterStartsANewLineInAMemoAndEnterAloneOrWithShiftMovesOn) {
    window->edtCamara->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("101"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("102"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("101\n102"));
    ASSERT_EQ(QApplication::focusWidget(), window->edtDestinos);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("UE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("MI"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->edtDestinos->toPlainText(), QStringLiteral("UE\nMI"));
    EXPECT_NE(QApplication::focusWidget(), window->edtDestinos);
}

TEST_F(ParameterFormWindowTest, LineBoxIsMarkedWithTheFocusAndListsEachLinesCompany) {
    const QColor mark = window->DBLookupComboBoxLinha->palette().color(QPalette::Highlight);
    const auto markedPixels = [&] {
        const QImage picture = window->DBLookupComboBoxLinha->grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == mark;
        return count;
    };
    window->edtCamara->setFocus();
    const int unfocused = markedPixels();
    window->DBLookupComboBoxLinha->setFocus();
    EXPECT_GT(markedPixels(), unfocused + 500);

    const QAbstractItemModel* list = window->DBLookupComboBoxLinha->model();
    QStringList companies;
    for (int row = 0; row < list->rowCount(); ++row) companies << list->index(row, 1).data().toString();
    EXPECT_EQ(companies, QStringList({"Empresa 1", "Empresa 1", "Empresa 2"}));
}

TEST_F(ParameterFormWindowTest, ArrowKeysOnTheClosedLineBoxOpenItsListInsteadOfChangingTheLine) {
    window->DBLookupComboBoxLinha->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(window->DBLookupComboBoxLinha->currentIndex(), 0) << key;
        EXPECT_TRUE(window->DBLookupComboBoxLinha->view()->isVisible()) << key;
        window->DBLookupComboBoxLinha->hidePopup();
    }
    // The wheel over the closed box changes nothing either.
    QWheelEvent wheel(QPointF(10, 10), window->DBLookupComboBoxLinha->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->DBLookupComboBoxLinha, &wheel);
    EXPECT_EQ(window->DBLookupComboBoxLinha->currentIndex(), 0);
}

TEST_F(ParameterFormWindowTest, LineListDropsDownAsTallAsItsLines) {
    window->DBLookupComboBoxLinha->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const auto* list = qobject_cast<QTableView*>(window->DBLookupComboBoxLinha->view());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // Each line on one text line, and the list no taller than its lines and its frame.
    const int textLine = list->fontMetrics().height();
    int lines = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        EXPECT_LT(list->rowHeight(row), 2 * textLine) << row;
        lines += list->rowHeight(row);
    }
    EXPECT_LE(list->window()->height(), lines + 8);
    window->DBLookupComboBoxLinha->hidePopup();
}

struct DateTyping {
    const char* name;
    Entry entry;
    QString keys;
    QDate date;
};

class DateTypingTest : public ParameterFormWindowTest, public ::testing::WithParamInterface<DateTyping> {};

TEST_P(DateTypingTest, TheDateTypedIsTakenWhenTheFocusMovesOn) {
    const DateTyping& typing = GetParam();
    MessageBoxAnswerer errors(kErrorMessageBox);
    enterTheDateBox(typing.entry);
    QTest::keyClicks(QApplication::focusWidget(), typing.keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->cxDateEditDataAbate->date(), typing.date);
    EXPECT_EQ(QApplication::focusWidget(), window->edtCamara);
    EXPECT_TRUE(window->edtCamara->toPlainText().isEmpty());
    EXPECT_TRUE(errors.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTypingTest,
    ::testing::Values(DateTyping{"TabWithSlashes", Entry::Tab, "15/12/2026", {2026, 12, 15}},
                      DateTyping{"TabDigitsOnly", Entry::Tab, "15122026", {2026, 12, 15}},
                      DateTyping{"TabLeapDay", Entry::Tab, "29022028", {2028, 2, 29}},
                      DateTyping{"TabOneDigitDayAndMonth", Entry::Tab, "1/3/2027", {2027, 3, 1}},
                      DateTyping{"ClickWithSlashes", Entry::ClickOnTheDay, "15/12/2026", {2026, 12, 15}},
                      DateTyping{"ClickDigitsOnly", Entry::ClickOnTheDay, "01012027", {2027, 1, 1}},
                      // A click on the day and two digits change the day only.
                      DateTyping{"ClickTwoDigitsChangeTheDayOnly", Entry::ClickOnTheDay, "16",
                                 QDate::currentDate().addDays(16 - QDate::currentDate().day())}),
    [](const ::testing::TestParamInfo<DateTyping>& info) { return std::string(info.param.name); });

struct RefusedDate {
    const char* name;
    QString keys;
    QString message;  // the part of the message that says what is wrong
};

class RefusedDateTest : public ParameterFormWindowTest, public ::testing::WithParamInterface<RefusedDate> {};

TEST_P(RefusedDateTest, AnImpossibleDateIsRefusedAndThePreviousOneKept) {
    const RefusedDate& refused = GetParam();
    const QDate before(2026, 12, 15);
    window->cxDateEditDataAbate->setDate(before);
    MessageBoxAnswerer errors(kErrorMessageBox);
    enterTheDateBox(Entry::Tab);
    if (refused.keys.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    } else {
        QTest::keyClicks(QApplication::focusWidget(), refused.keys);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.texts().isEmpty(); }, 5000));
    EXPECT_TRUE(errors.texts().first().contains(refused.message)) << errors.texts().first().toStdString();
    EXPECT_TRUE(errors.texts().first().contains(QStringLiteral("A data anterior (15/12/2026) foi mantida.")));
    EXPECT_EQ(window->cxDateEditDataAbate->date(), before);
    EXPECT_EQ(window->cxDateEditDataAbate->text(), QStringLiteral("15/12/2026"));
    // The window is active again once the message box has gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window->cxDateEditDataAbate; }, 2000));

    // Nor does a run start with it: the box says so again and keeps the focus.
    bool previewed = false;
    whenModalOpens<forms::TCF_Preview7>([&](forms::TCF_Preview7& preview) {
        previewed = true;
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31022026"));
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(errors.texts().size(), 2);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(window->cxDateEditDataAbate->date(), before);
    EXPECT_FALSE(window->BotaoClicado());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDateTest,
    ::testing::Values(RefusedDate{"February31", "31022026", "\"31/02/2026\" não é uma data válida."},
                      RefusedDate{"April31", "31/04/2026", "\"31/04/2026\" não é uma data válida."},
                      RefusedDate{"February29In2027", "2902/2027", "\"29/02/2027\" não é uma data válida."},
                      RefusedDate{"Month13", "15/13/2026", "\"15/13/2026\" não é uma data válida."},
                      RefusedDate{"TwoDigitYear", "1512/26", "\"15/12/26\" não é uma data válida."},
                      RefusedDate{"Erased", "", "A data não foi informada."}),
    [](const ::testing::TestParamInfo<RefusedDate>& info) { return std::string(info.param.name); });

TEST_F(ParameterFormWindowTest, LabelsShowAllWhenTheMemoHoldsOnlyBlanks) {
    window->edtDestinos->setFocus();
    window->edtDestinos->setPlainText(QStringLiteral("UE"));
    window->edtCamara->setFocus();
    EXPECT_EQ(window->lblDestinos->text(), QString());

    window->edtDestinos->setFocus();
    window->edtDestinos->setPlainText(QStringLiteral("  \n\n "));
    window->edtCamara->setFocus();
    EXPECT_EQ(window->lblDestinos->text(), QStringLiteral("<Todas>"));
}

TEST_F(ParameterFormWindowTest, BlankLinesAreNotWrittenToTheInList) {
    window->edtCamara->setPlainText(QStringLiteral("  \n101\n\n   \n102\n"));
    window->edtDestinos->setPlainText(QStringLiteral("\n   \nUE\n"));
    searchWith(window->btnCamara, {});
    searchWith(window->b_pesquisaDestino, {});
    EXPECT_EQ(session.inList(1), QStringList({"101", "102"}));
    EXPECT_EQ(session.inList(3), QStringList({"UE"}));
}

struct ChamberLineCase {
    const char* name;
    QString memo;
    QStringList written;  // key 1 afterwards
    QString error;        // empty: the search opens
};

class ChamberLineTest : public ParameterFormWindowTest, public ::testing::WithParamInterface<ChamberLineCase> {};

TEST_P(ChamberLineTest, LinesAreReadAsIntegersBeforeTheSearchOpens) {
    const ChamberLineCase& line = GetParam();
    MessageBoxAnswerer errors(kErrorMessageBox);
    bool opened = false;
    if (line.error.isEmpty()) {
        whenModalOpens<TF_PesquisaMultiplaSelecao7>([&](TF_PesquisaMultiplaSelecao7& dialog) {
            opened = true;
            QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
        });
    }
    window->edtCamara->setPlainText(line.memo);
    QTest::mouseClick(window->btnCamara, Qt::LeftButton);

    EXPECT_EQ(opened, line.error.isEmpty());
    EXPECT_EQ(errors.texts(), line.error.isEmpty() ? QStringList() : QStringList({line.error}));
    EXPECT_EQ(session.inList(1), line.written);
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChamberLineTest,
    ::testing::Values(ChamberLineCase{"LeadingBlanks", "   101", {"101"}, {}},
                      ChamberLineCase{"SameCodeTwice", "101\n101", {"101", "101"}, {}},
                      ChamberLineCase{"PlusSign", "+102", {"102"}, {}},
                      ChamberLineCase{"TrailingBlank", "102\n101 ", {"102"}, "'101 ' is not a valid integer value"},
                      ChamberLineCase{"Letters", "abc", {}, "'abc' is not a valid integer value"},
                      ChamberLineCase{"Fraction", "1.5", {}, "'1.5' is not a valid integer value"},
                      ChamberLineCase{"BeyondInt32", "2147483648", {}, "'2147483648' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<ChamberLineCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterFormWindowTest, DatabaseErrorIsShownAndTheWindowStaysUsable) {
    data::Connection& connection = *session.library().DBXConnection();
    const QString database = connection.database();
    connection.setDatabase(QStringLiteral("sqlite:") + QDir::temp().filePath(QStringLiteral("no/such/folder/x.db")));
    {
        MessageBoxAnswerer errors(kErrorMessageBox);
        window->edtCamara->setPlainText(QStringLiteral("101"));
        QTest::mouseClick(window->btnCamara, Qt::LeftButton);
        ASSERT_EQ(errors.texts().size(), 1);
        EXPECT_FALSE(errors.texts().first().isEmpty());
    }
    connection.setDatabase(database);

    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("101"));
    EXPECT_EQ(searchWith(window->btnCamara, {"102"}), QStringList(kCompanyOneChambers.mid(1)));
    EXPECT_EQ(window->edtCamara->toPlainText(), QStringLiteral("101\n102\n"));
}

} // namespace
} // namespace vorda::camara::test
