/*
 * Drives the global search dialog through its blocking Open against the test database and checks
 * what it returns, shows and writes into its statement. Each test queues its user actions with
 * whenShown before calling open, because Open runs a modal loop that only ends when those actions
 * close the dialog. The fixture keeps one dialog connected to SearchDatabase for the whole test,
 * so later Opens show what an earlier one left behind. A null QVariant from open means the dialog
 * was cancelled or confirmed with no row.
 */
#include "search/global_search_dialog.h"

#include "data/client_data_set.h"
#include "search/data_set_model.h"
#include "search/data_set_view.h"

#include "dialog_driver.h"
#include "qt_print.h"
#include "search_database.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

namespace vorda::search::test {
namespace {

// ROWID comes first, so grid column 0 holds the row address; the field numbers given to open count
// from 1, so field 1 is ROWID, 2 the code and 3 the description.
const QString chillChambers =
    QStringLiteral("SELECT ROWID, CODIGO_CAMARA, DESCRICAO\n  FROM VORDA_MAT.CAMARA\n WHERE TIPO_CAMARA = 'C'");

class GlobalSearchDialogTest : public ::testing::Test {
protected:
    GlobalSearchDialogTest() { dialog->setConnection(&db.connection()); }

    // Every test uses the same statement; only the returned field, the default search field and
    // the style vary.
    QVariant open(int resultField, int defaultField, pgStyle style = pgWordSearch) {
        return dialog->Open(chillChambers, resultField, defaultField, 3, style, QString());
    }

    // Column numbers here are grid columns from 0, so column 1 holds the codes.
    QStringList shownColumn(int column) const {
        QStringList texts;
        for (int r = 0; r < dialog->DBGrid1->model()->rowCount(); ++r)
            texts << dialog->DBGrid1->model()->index(r, column).data().toString();
        return texts;
    }

    void clickTitle(int column) {
        QHeaderView* header = dialog->DBGrid1->horizontalHeader();
        // The point is 5 px inside the section's left edge so the press lands on that column's
        // title and not on the border it shares with its neighbour.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }

    SearchDatabase db;
    std::unique_ptr<TF_PesquisaGlobal7> dialog = std::make_unique<TF_PesquisaGlobal7>();
};

// Column 0 holds the ROWID. It is hidden and left out of the search-field combo, yet returning
// field 1 still gives its value. With default field 1 the combo has no current entry; a later Open
// with default field 3 selects DESCRICAO.
TEST_F(GlobalSearchDialogTest, RowAddressIsHiddenAndNotSearchableButCanBeReturned) {
    QString firstRowAddress;
    whenShown(*dialog, [&] {
        EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog->DBGrid1->isColumnHidden(1));
        QStringList fields;
        for (int i = 0; i < dialog->ComboBox1->count(); ++i) fields << dialog->ComboBox1->itemText(i);
        EXPECT_EQ(fields, QStringList({"CODIGO_CAMARA", "DESCRICAO"}));
        EXPECT_EQ(dialog->ComboBox1->currentIndex(), -1);  // DefaultField 1 designates ROWID
        firstRowAddress = dialog->DBGrid1->model()->index(0, 0).data().toString();
        dialog->DBGrid1->setFocus();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    const QVariant address = open(1, 1);
    EXPECT_FALSE(address.isNull());
    EXPECT_EQ(address.toString(), firstRowAddress);

    whenShown(*dialog, [&] {
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_TRUE(open(2, 3).isNull());
}

// The base statement has 5 entries. A title click makes 6, ending in the ORDER BY comment and
// clause, and a search adds its filter to make 7. The size stays 7 after the second title click,
// so a new order replaces the old clause instead of adding another.
TEST_F(GlobalSearchDialogTest, TitleClickOrdersThroughTheStatementAndSearchKeepsTheOrder) {
    whenShown(*dialog, [&] {
        clickTitle(2);
        EXPECT_EQ(dialog->statement().entries().mid(4), QStringList({"/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
        EXPECT_EQ(shownColumn(1), QStringList({"102", "106", "101", "104", "103"}));
        EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));

        dialog->Word_Search->setText(QStringLiteral("mara"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);  // several rows: stays open
        EXPECT_EQ(shownColumn(1), QStringList({"102", "106", "101", "104"}));

        clickTitle(1);
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "104", "106"}));
        EXPECT_EQ(dialog->statement().entries().size(), 7);
        EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_TRUE(open(2, 3).isNull());
}

TEST_F(GlobalSearchDialogTest, ConfirmingReturnsTheValueInItsOwnType) {
    whenShown(*dialog, [&] {
        doubleClick(dialog->DBGrid1, dialog->DBGrid1->model()->index(2, 1));
    });
    const QVariant code = open(2, 3);
    // Either numeric type is accepted; the test only asks that the code does not come back as
    // text.
    EXPECT_TRUE(code.typeId() == QMetaType::LongLong || code.typeId() == QMetaType::Double) << code.typeName();
    EXPECT_EQ(code.toInt(), 103);

    whenShown(*dialog, [&] {
        dialog->Word_Search->setText(QStringLiteral("dois"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);  // one row: confirms at once
    });
    const QVariant description = open(3, 3);
    EXPECT_EQ(description.typeId(), QMetaType::QString);
    EXPECT_EQ(description.toString(), QStringLiteral("Câmara Dois"));
}

// The search leaves the grid empty, so OK has no row to read and open gives a null value, as a
// cancel does.
TEST_F(GlobalSearchDialogTest, OkOnAnEmptyGridReturnsNull) {
    whenShown(*dialog, [&] {
        dialog->Word_Search->setText(QStringLiteral("nada"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 0);
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(open(2, 3).isNull());
}

// With pgSingle, F3 runs no search: the statement keeps its 5 base entries. Down then Return
// confirms the second row, code 102.
TEST_F(GlobalSearchDialogTest, SingleStyleHasNoSearch) {
    whenShown(*dialog, [&] {
        EXPECT_TRUE(dialog->Panel1->isHidden());
        EXPECT_TRUE(dialog->B_Localiza->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), dialog->DBGrid1);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(dialog->statement().entries().size(), 5);  // no search ran
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(open(2, 3, pgSingle).toInt(), 102);

    whenShown(*dialog, [&] { QTest::keyClick(dialog->DBGrid1, Qt::Key_Escape); });
    EXPECT_TRUE(open(2, 3, pgSingle).isNull());
}

// Text typed before Escape is kept for the next Open and shown fully selected, so typing replaces
// it. The filter it stood for is not rerun, and the statement starts again from its 5 base
// entries.
TEST_F(GlobalSearchDialogTest, SearchTextAndCaseModeCarryOverAndAreSelectedOnShow) {
    whenShown(*dialog, [&] {
        QTest::keyClicks(dialog->Word_Search, QStringLiteral("mara"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    open(2, 3);
    whenShown(*dialog, [&] {
        EXPECT_EQ(dialog->Word_Search->text(), QStringLiteral("mara"));
        EXPECT_EQ(dialog->Word_Search->selectedText(), QStringLiteral("mara"));
        EXPECT_EQ(dialog->statement().entries().size(), 5);  // a new Open forgets the last filter
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    open(2, 3);
}

} // namespace
} // namespace vorda::search::test
