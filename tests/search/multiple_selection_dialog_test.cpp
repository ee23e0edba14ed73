/*
 * Exercises the multiple-selection search dialog against the test database. It checks which rows
 * the dialog offers and how ticks, the marking buttons, Space, Enter and OK combine into the
 * returned list of codes. It also checks when a search confirms at once, how the window is placed
 * and drawn, and how bad statements or failing searches are handled. Each test queues its actions
 * with whenShown and then calls Open, which gives std::nullopt on cancel and a list, possibly
 * empty, on confirm. One dialog serves every Open in a test, so loops over cases reuse it, and
 * MessageBoxAnswerer records any message box.
 */
#include "search/multiple_selection_dialog.h"

#include "data/client_data_set.h"
#include "data/statement.h"
#include "search/data_set_view.h"
#include "search/list_index_error.h"
#include "search/selection_grid.h"

#include "dialog_driver.h"
#include "qt_print.h"
#include "search_database.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace vorda::search::test {
namespace {

class MultipleSelectionDialogTest : public ::testing::Test {
protected:
    MultipleSelectionDialogTest() { dialog->setConnection(&db.connection()); }

    // The in-list number 1 here is the one addInListNumber fills; chambers added to it drop out of
    // the offered rows. The codes in the result come from grid column 1.
    std::optional<QStringList> openChambers() { return dialog->Open(SearchDatabase::chamberList(1), 1, 2, 3, QString()); }
    std::optional<QStringList> openDestinations() {
        return dialog->Open(SearchDatabase::destinationList(), 1, 2, 3, QString());
    }

    // Grid column 0 holds the tick box, column 1 the code and column 2 the description; only
    // column 0 is user-checkable.
    DataSetView* grid() const { return dialog->cxGrid1->view(); }

    void clickCell(int row, int column) {
        // The centre of a code or description cell makes that row current without touching any
        // tick box.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, column)).center());
    }
    void clickTickBox(int row) {
        // This aims at the check indicator's centre as the style places it, the spot where a
        // user's click toggles the tick, rather than at the cell's centre.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, tickBoxCentre(grid(), grid()->model()->index(row, 0)));
    }

    // The texts of one grid column in the order the grid shows its rows.
    QStringList shownColumn(int column) const {
        QStringList texts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            texts << grid()->model()->index(r, column).data().toString();
        return texts;
    }

    // Toggles the check box of the row the grid shows at that place.
    void toggleShownRow(int row) {
        // The grid needs focus and a current index before Space, so the tick lands on the row at
        // that place in the grid's current order, even after a header reorder.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
        QTest::keyClick(grid(), Qt::Key_Space);
    }

    void search(const QString& text, QWidget* keyTarget, Qt::Key key) {
        // The text is set directly, without typing. Focus then moves to keyTarget so the key
        // (Return, keypad Enter or F3) reaches the widget a user would press it in.
        dialog->Word_Search->setText(text);
        keyTarget->setFocus();
        QTest::keyClick(keyTarget, key);
    }

    SearchDatabase db;
    std::unique_ptr<TF_PesquisaMultiplaSelecao7> dialog = std::make_unique<TF_PesquisaMultiplaSelecao7>();
};

// On a first show the captions fill the search-field combo, the description is the default field,
// RadioMaiuscula is the case mode and the empty text disables B_Localiza. OK with nothing ticked
// confirms an empty list, not nullopt.
TEST_F(MultipleSelectionDialogTest, ReportArgumentsShowCodesAndDescriptionsAndOkWithNoMarkGivesAnEmptyList) {
    whenShown(*dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pesquisa "));
        QStringList fields;
        for (int i = 0; i < dialog->ComboBox1->count(); ++i) fields << dialog->ComboBox1->itemText(i);
        EXPECT_EQ(fields, QStringList({"Código", "Descrição"}));
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(dialog->RadioMaiuscula->isChecked());
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialog->Word_Search);

        // The grid has a fixed gridColumnCount columns; only the tick column and this statement's
        // two fields, columns 0 to 2, are visible.
        for (int c = 0; c < TF_PesquisaMultiplaSelecao7::gridColumnCount; ++c)
            EXPECT_EQ(dialog->cxGrid1->columnVisible(c), c < 3) << c;
        auto* header = grid()->model();
        EXPECT_EQ(header->headerData(0, Qt::Horizontal).toString(), QString());
        EXPECT_EQ(header->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103"}));
        EXPECT_EQ(header->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(header->index(0, 0).flags().testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(header->index(0, 1).flags().testFlag(Qt::ItemIsUserCheckable));
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    const auto result = openChambers();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isEmpty());
    // The data set is closed once Open returns.
    EXPECT_FALSE(dialog->cdsMain->active());
}

// Each chamber put into in-list 1 disappears from the next Open. With all three listed the grid is
// empty, yet OK still confirms an empty list rather than cancelling.
TEST_F(MultipleSelectionDialogTest, ChambersAlreadyInTheInListAreNotOffered) {
    db.addInListNumber(1, 102);
    whenShown(*dialog, [&] {
        EXPECT_EQ(shownColumn(1), QStringList({"101", "103"}));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_EQ(openChambers(), std::nullopt);

    db.addInListNumber(1, 101);
    db.addInListNumber(1, 103);
    whenShown(*dialog, [&] {
        EXPECT_EQ(grid()->model()->rowCount(), 0);
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(openChambers(), QStringList());
}

TEST_F(MultipleSelectionDialogTest, CancelButtonGivesNothing) {
    whenShown(*dialog, [&] {
        toggleShownRow(0);
        QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
    EXPECT_EQ(openChambers(), std::nullopt);
}

// Each case is a fresh Open on the same dialog, so ticks never carry over between Opens: after
// 'one box then invert' leaves two ticked, 'box on and off' still gives an empty list.
TEST_F(MultipleSelectionDialogTest, MarkingButtonsAndCheckBoxesChooseTheRows) {
    struct Case {
        const char* name;
        std::function<void()> marking;
        QStringList expected;
    };
    const auto click = [](QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); };
    const Case cases[] = {
        {"all", [&] { click(dialog->b_SelecionarTodos); }, {"101", "102", "103"}},
        {"all then none", [&] { click(dialog->b_SelecionarTodos); click(dialog->b_DesmarcarTodos); }, {}},
        {"one box", [&] { toggleShownRow(1); }, {"102"}},
        {"one box then invert", [&] { toggleShownRow(1); click(dialog->b_InverterSelecao); }, {"101", "103"}},
        {"box on and off", [&] { toggleShownRow(2); toggleShownRow(2); }, {}},
    };
    for (const Case& c : cases) {
        whenShown(*dialog, [&] {
            c.marking();
            QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
        });
        // The codes come back in the statement's row order, as in 101 then 103.
        EXPECT_EQ(openChambers(), c.expected) << c.name;
    }
}

// A row is ticked as a row: Space ticks the current row whichever of its
// cells was clicked, and a click on a tick box makes that row current.
TEST_F(MultipleSelectionDialogTest, SpaceAndClicksTickTheRowWhereverItsCurrentCellIs) {
    const auto space = [&] { QTest::keyClick(grid(), Qt::Key_Space); };
    struct Case {
        const char* name;
        std::function<void()> actions;
        int currentRow;
        QStringList expected;
    };
    // In every case focus stays on the grid, and the current row, the selected row and cdsMain's
    // record all agree. In the last case the tick-box click ticks row 1 and Space unticks that
    // same row, so nothing is returned.
    const Case cases[] = {
        {"Space after a click on a code", [&] { clickCell(1, 1); space(); }, 1, {"102"}},
        {"Space after a click on a description", [&] { clickCell(2, 2); space(); }, 2, {"103"}},
        {"Space twice on a description unticks", [&] { clickCell(0, 2); space(); space(); }, 0, {}},
        {"Space after arrow keys", [&] { clickCell(0, 2); QTest::keyClick(grid(), Qt::Key_Down); space(); }, 1, {"102"}},
        {"a click on a tick box ticks its row and makes it current", [&] { clickCell(0, 1); clickTickBox(2); }, 2, {"103"}},
        {"Space after a click on a tick box acts on that row",
         [&] { clickCell(0, 1); clickTickBox(1); space(); }, 1, {}},
    };
    for (const Case& c : cases) {
        whenShown(*dialog, [&] {
            c.actions();
            EXPECT_EQ(QApplication::focusWidget(), grid()) << c.name;
            EXPECT_EQ(grid()->currentIndex().row(), c.currentRow) << c.name;
            EXPECT_TRUE(grid()->selectionModel()->isRowSelected(c.currentRow)) << c.name;
            // cdsMain's current record follows the grid's current row; recNo counts from 0 here.
            EXPECT_EQ(dialog->cdsMain->recNo(), c.currentRow) << c.name;
            QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
        });
        EXPECT_EQ(openChambers(), c.expected) << c.name;
    }
}

// Enter confirms what is ticked; with nothing ticked, the highlighted row.
// The OK button still confirms exactly what is ticked.
TEST_F(MultipleSelectionDialogTest, EnterWithNothingTickedTakesTheHighlightedRow) {
    struct Case {
        const char* name;
        std::function<void()> actions;
        QStringList expected;
    };
    // Enter uses the highlighted row only when no tick is set. In 'a tick taken back' row 0 is
    // ticked then unticked, so Enter takes the highlighted row 2, code 103.
    const Case cases[] = {
        {"Enter on a clicked row", [&] { clickCell(1, 2); QTest::keyClick(grid(), Qt::Key_Return); }, {"102"}},
        {"keypad Enter on a row reached by arrows",
         [&] {
             clickCell(0, 1);
             QTest::keyClick(grid(), Qt::Key_Down);
             QTest::keyClick(grid(), Qt::Key_Down);
             QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
         },
         {"103"}},
        {"Enter with a row ticked takes the ticked one only",
         [&] {
             clickTickBox(0);
             clickCell(2, 2);
             QTest::keyClick(grid(), Qt::Key_Return);
         },
         {"101"}},
        {"a tick taken back leaves nothing ticked",
         [&] {
             clickTickBox(0);
             clickTickBox(0);
             clickCell(2, 2);
             QTest::keyClick(grid(), Qt::Key_Return);
         },
         {"103"}},
        {"OK with nothing ticked", [&] { clickCell(1, 2); QTest::mouseClick(dialog->B_OK, Qt::LeftButton); }, {}},
        {"Enter on a grid a search emptied", [&] { search(QStringLiteral("nada"), dialog->Word_Search, Qt::Key_Return);
                                                  QTest::keyClick(grid(), Qt::Key_Return); }, {}},
    };
    for (const Case& c : cases) {
        whenShown(*dialog, c.actions);
        EXPECT_EQ(openChambers(), c.expected) << c.name;
    }
}

// Wherever the window that opens the search stands, the search opens over
// it, whole on the screen; whether the dialog has no owner, a hidden one (the
// module's shared dialogs) or the opener itself.
TEST(SearchDialogPlace, OpensCentredOverTheWindowThatOpenedIt) {
    SearchDatabase db;
    // Available geometry leaves out areas such as task bars, so 'whole on the screen' means inside
    // this rectangle.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // At 70% of the screen the opener is taken to be larger than the dialog, which should then be
    // centred over it.
    const QSize large(screen.width() * 7 / 10, screen.height() * 7 / 10);
    // QRect::bottomRight is inclusive, hence the -1. On a 1920x1040 screen the opener is 1344x728
    // with its top-left at 1919-1343, 1039-727, which is 576, 312.
    const QRect bottomRight(screen.bottomRight() - QPoint(large.width() - 1, large.height() - 1), large);
    enum Owner { NoOwner, HiddenOwner, TheOpener };
    const struct {
        const char* name;
        QRect opener;
        Owner owner;
    } cases[] = {
        {"top left, no owner", QRect(screen.topLeft(), large), NoOwner},
        {"bottom right, no owner", bottomRight, NoOwner},
        {"bottom right, hidden owner", bottomRight, HiddenOwner},
        {"top left, owned by the opener", QRect(screen.topLeft(), large), TheOpener},
        {"small in a corner", QRect(screen.topLeft(), QSize(200, 150)), NoOwner},
    };
    for (const auto& c : cases) {
        QWidget opener;
        opener.setGeometry(c.opener);
        opener.show();
        opener.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&opener)) << c.name;
        // hiddenOwner is never shown; it stands for an owner window that is not on screen.
        QWidget hiddenOwner;
        QWidget* owner = c.owner == TheOpener ? &opener : c.owner == HiddenOwner ? &hiddenOwner : nullptr;
        TF_PesquisaMultiplaSelecao7 dialog(owner);
        dialog.setConnection(&db.connection());
        QRect placed;
        whenShown(dialog, [&] {
            placed = dialog.frameGeometry();
            // Escape goes to whatever widget has focus, so the close does not depend on which
            // widget that is.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        dialog.Open(SearchDatabase::chamberList(1), 1, 2, 3, QString());
        SCOPED_TRACE(QStringLiteral("%1: placed at %2,%3").arg(QLatin1String(c.name)).arg(placed.x()).arg(placed.y()).toStdString());
        EXPECT_TRUE(screen.contains(placed));
        // When the opener is larger than the dialog both ways, the centres must match within 2 px.
        // Otherwise, as with the 200x150 opener in the corner, the dialog is pushed to the
        // screen's top-left.
        if (c.opener.width() > placed.width() && c.opener.height() > placed.height())
            EXPECT_LE((placed.center() - opener.frameGeometry().center()).manhattanLength(), 2);
        else
            EXPECT_EQ(placed.topLeft(), screen.topLeft());
    }
}

// Marking all must not move the current record: it stays on row 2 in both the data set and the
// grid.
TEST_F(MultipleSelectionDialogTest, MarkingKeepsTheCurrentRow) {
    whenShown(*dialog, [&] {
        grid()->setCurrentIndex(grid()->model()->index(2, 1));
        QTest::mouseClick(dialog->b_SelecionarTodos, Qt::LeftButton);
        EXPECT_EQ(dialog->cdsMain->recNo(), 2);
        EXPECT_EQ(grid()->currentIndex().row(), 2);
        QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
    openChambers();
}

TEST_F(MultipleSelectionDialogTest, ResultFollowsTheStatementOrderAfterAHeaderReorder) {
    whenShown(*dialog, [&] {
        // The first click on the code title may sort either way, so the loop clicks at most twice
        // until 103 comes first.
        for (int click = 0; click < 2 && shownColumn(1).first() != QLatin1String("103"); ++click)
            QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(grid()->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        // In this order shown rows 0 and 2 are 103 and 101; inverting twice leaves those two
        // ticked.
        ASSERT_EQ(shownColumn(1), QStringList({"103", "102", "101"}));
        toggleShownRow(0);
        toggleShownRow(2);
        // Marking all goes through the rows as the grid shows them.
        QTest::mouseClick(dialog->b_InverterSelecao, Qt::LeftButton);
        QTest::mouseClick(dialog->b_InverterSelecao, Qt::LeftButton);
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    // The result follows the statement's order, 101 then 103, not the descending order the grid
    // shows.
    EXPECT_EQ(openChambers(), QStringList({"101", "103"}));
}

// Rerunning the search with empty text brings back all three rows; the dialog stays open and shows
// no message. The rerun clears the ticks made by select-all, so OK gives an empty list.
TEST_F(MultipleSelectionDialogTest, ANewSearchLosesTheMarks) {
    MessageBoxAnswerer messages;
    whenShown(*dialog, [&] {
        QTest::mouseClick(dialog->b_SelecionarTodos, Qt::LeftButton);
        search(QString(), grid(), Qt::Key_F3);  // every row again: several rows, silent abort
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103"}));
        EXPECT_EQ(grid()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(openChambers(), QStringList());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A search that yields exactly one row confirms that row and closes. No row leaves the dialog open
// with focus on the grid; several rows leave it open with focus in the search box on record 0. In
// the default case mode 'dois' and 'UM' both match, but small accented letters are not raised, so
// 'túnel' misses while 'TÚNEL' hits.
TEST_F(MultipleSelectionDialogTest, SearchKeysAndTheSingleHitRule) {
    enum Target { SearchBox, Grid };
    enum Outcome { Confirmed, OpenFocusOnGrid, OpenFocusOnSearchBox };
    struct Case {
        const char* name;
        QString text;
        Target target;
        Qt::Key key;
        Outcome outcome;
        QStringList result;  // when confirmed
    };
    const Case cases[] = {
        {"Enter in the box, one row", "dois", SearchBox, Qt::Key_Return, Confirmed, {"102"}},
        {"keypad Enter in the box, one row", "dois", SearchBox, Qt::Key_Enter, Confirmed, {"102"}},
        {"F3 in the grid, one row", "UM", Grid, Qt::Key_F3, Confirmed, {"101"}},
        {"F3 in the box, capital accented letters match", "TÚNEL", SearchBox, Qt::Key_F3, Confirmed, {"103"}},
        {"small accented letters stay small and miss", "túnel", SearchBox, Qt::Key_Return, OpenFocusOnGrid, {}},
        {"Enter in the box, no row", "nada", SearchBox, Qt::Key_Return, OpenFocusOnGrid, {}},
        {"Enter in the box, several rows", "mara", SearchBox, Qt::Key_Return, OpenFocusOnSearchBox, {}},
        {"blanks around the text are ignored", "  dois  ", SearchBox, Qt::Key_Return, Confirmed, {"102"}},
    };
    MessageBoxAnswerer messages;
    for (const Case& c : cases) {
        bool stayedOpen = false;
        whenShown(*dialog, [&] {
            QWidget* target = c.target == SearchBox ? static_cast<QWidget*>(dialog->Word_Search) : grid();
            search(c.text, target, c.key);
            // The busy cursor must be gone after every search, whether or not the dialog closed.
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
            // A confirmed search has already closed the dialog, so there is nothing to check or
            // cancel.
            if (!dialog->isVisible()) return;
            stayedOpen = true;
            QWidget* expectedFocus = c.outcome == OpenFocusOnGrid ? static_cast<QWidget*>(grid()) : dialog->Word_Search;
            EXPECT_EQ(QApplication::focusWidget(), expectedFocus) << c.name;
            if (c.outcome == OpenFocusOnSearchBox) {
                EXPECT_EQ(dialog->cdsMain->recNo(), 0) << c.name;
            }
            QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
        });
        const auto result = openChambers();
        EXPECT_EQ(stayedOpen, c.outcome != Confirmed) << c.name;
        if (c.outcome == Confirmed) {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

// B_Localiza is enabled only while the search box holds text.
TEST_F(MultipleSelectionDialogTest, SearchButtonFollowsTheSearchText) {
    whenShown(*dialog, [&] {
        QTest::keyClicks(dialog->Word_Search, QStringLiteral("a"));
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Backspace);
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    openChambers();
}

// The share of a button's pixels in the navy of an enabled caption.
double navyShare(QToolButton* button) {
    // Only pixels exactly equal to 0, 0, 128 count, so the share is 0 when the caption is drawn in
    // any other colour.
    const QImage picture = button->grab().toImage();
    int navy = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) navy += picture.pixelColor(x, y) == QColor(0, 0, 128);
    return double(navy) / (picture.width() * picture.height());
}

TEST_F(MultipleSelectionDialogTest, ADisabledSearchButtonLooksDisabled) {
    whenShown(*dialog, [&] {
        ASSERT_FALSE(dialog->B_Localiza->isEnabled());
        // A disabled B_Localiza must have no navy at all, and an enabled one above 1% of its
        // pixels, as OK has.
        EXPECT_EQ(navyShare(dialog->B_Localiza), 0.0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
        ASSERT_TRUE(dialog->B_Localiza->isEnabled());
        EXPECT_GT(navyShare(dialog->B_Localiza), 0.01);
        EXPECT_GT(navyShare(dialog->B_OK), 0.01);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    openChambers();
}

TEST_F(MultipleSelectionDialogTest, TabNeverReachesTheButtonsSoEnterNeverCancels) {
    QStringList visited;
    whenShown(*dialog, [&] {
        // Twelve Tabs cycle focus from the search box and record every widget reached; none of the
        // six buttons may appear.
        for (int i = 0; i < 12; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Enter from wherever Tab got to confirms; it never cancels.
        toggleShownRow(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(openChambers(), QStringList({"101"}));
    for (const char* button : {"B_OK", "B_Cancela", "B_Localiza", "b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao"})
        EXPECT_FALSE(visited.contains(QString::fromLatin1(button))) << button;
    EXPECT_TRUE(visited.contains(QStringLiteral("Word_Search")));
    EXPECT_TRUE(visited.contains(grid()->objectName()));
}

TEST_F(MultipleSelectionDialogTest, CaseCaptionsStandClearOfTheWindowsEdgeAndOfTheSearchBox) {
    whenShown(*dialog, [&] {
        for (const QRadioButton* button : {dialog->RadioMaiuscula, dialog->RadioMinuscula, dialog->RadioIdentico}) {
            // Each caption's extent is taken from the button's position and size hint in dialog
            // coordinates. It must end at least 5 px inside the right edge and start to the right
            // of the search box.
            const QRect caption(button->mapTo(dialog.get(), QPoint(0, 0)), button->sizeHint());
            EXPECT_LE(caption.right(), dialog->width() - 5) << button->objectName().toStdString();
            EXPECT_GT(caption.left(), dialog->Word_Search->mapTo(dialog.get(), QPoint(dialog->Word_Search->width(), 0)).x());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    openChambers();
}

TEST_F(MultipleSelectionDialogTest, RowsAreAsHighAsTheGridsFont) {
    whenShown(*dialog, [&] {
        const int fontHeight = grid()->fontMetrics().height();
        // A row is between the font's height and 8 px more, and at least 12 such rows fit in the
        // viewport.
        EXPECT_GE(grid()->rowHeight(0), fontHeight);
        EXPECT_LE(grid()->rowHeight(0), fontHeight + 8);
        EXPECT_GE(grid()->viewport()->height() / grid()->rowHeight(0), 12);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    openChambers();
}

TEST_F(MultipleSelectionDialogTest, ARejectedSearchShowsTheErrorRestoresTheCursorAndKeepsTheDialogUsable) {
    MessageBoxAnswerer messages;
    whenShown(*dialog, [&] {
        // Renaming the table makes the next search fail in the database.
        db.execOnFile(QStringLiteral("ALTER TABLE CAMARA RENAME TO CAMARA_AWAY"));
        search(QStringLiteral("x"), dialog->Word_Search, Qt::Key_F3);
        // The failure must show exactly one message carrying the database's error text. The cursor
        // is restored and the data set closed, but the dialog stays open with an empty grid.
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.shown().first().text.startsWith(QStringLiteral("ORA-")))
            << messages.shown().first().text.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(dialog->cdsMain->active());
        EXPECT_EQ(grid()->model()->rowCount(), 0);
        EXPECT_TRUE(dialog->isVisible());

        db.execOnFile(QStringLiteral("ALTER TABLE CAMARA_AWAY RENAME TO CAMARA"));
        // With the table back, the same dialog runs a single-hit search that confirms 102.
        search(QStringLiteral("dois"), dialog->Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(openChambers(), QStringList({"102"}));
}

TEST_F(MultipleSelectionDialogTest, HostileSearchTextsStayInsideTheLiteral) {
    const QString hostile[] = {
        QStringLiteral("' OR 1=1 --"),
        QStringLiteral("'; DELETE VORDA_PEC.DESTINO_ABATE; --"),
        QStringLiteral("x' UNION SELECT 1, 'a', 'b' FROM DUAL --"),
        QStringLiteral("\"Destino\""),
        QStringLiteral(":CHAVE"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("/* Clausula WHERE */"),
    };
    MessageBoxAnswerer messages;
    for (const QString& text : hostile) {
        whenShown(*dialog, [&] {
            dialog->RadioIdentico->setChecked(true);
            search(text, dialog->Word_Search, Qt::Key_Return);
            QString doubled = text;
            doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
            const QString filter = QStringLiteral("WHERE \"Descrição\" LIKE '%") + doubled + QStringLiteral("%' ");
            // The query that ran must hold exactly the statement's entries.
            EXPECT_EQ(dialog->query->lines(), dialog->statement().entries());
            EXPECT_EQ(dialog->query->lines().value(4), filter);
            EXPECT_EQ(dialog->query->lines().size(), 6) << text.toStdString();
            EXPECT_EQ(grid()->model()->rowCount(), 0) << text.toStdString();
            QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
        });
        EXPECT_EQ(openDestinations(), std::nullopt);
    }
    EXPECT_TRUE(messages.shown().isEmpty());

    // The rows are all still there, and a quote is searched for as a character.
    whenShown(*dialog, [&] {
        // All four destination rows are still there after the searches, and 'D'Á' with its quote
        // doubled finds the single row OB, which confirms at once.
        EXPECT_EQ(grid()->model()->rowCount(), 4);
        search(QStringLiteral("D'Á"), dialog->Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(openDestinations(), QStringList({"OB"}));
}

TEST_F(MultipleSelectionDialogTest, TooManyColumnsFailBeforeTheWindowShows) {
    // A SEL column plus A to J makes eleven columns.
    const QString eleven = QStringLiteral("SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL");
    // Open must throw before the window shows or the data set opens.
    EXPECT_THROW(dialog->Open(eleven, 1, 2, 3, QString()), ListIndexError);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->cdsMain->active());
}

TEST_F(MultipleSelectionDialogTest, OrderFieldOrdersTheList) {
    whenShown(*dialog, [&] {
        EXPECT_EQ(shownColumn(1), QStringList({"CH", "OB", "CE", "UE"}));
        QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
    // The order field names the description with blanks around it, and the rows come back ordered
    // by description: CH, OB, CE, UE.
    dialog->Open(SearchDatabase::destinationList(), 1, 2, 3, QStringLiteral(" Descrição "));
}

} // namespace
} // namespace vorda::search::test
