#include "search/report_search_dialog.h"

#include "data/client_data_set.h"
#include "search/data_set_model.h"
#include "search/data_set_view.h"
#include "search/selection_grid.h"

#include "dialog_driver.h"
#include "qt_print.h"
#include "search_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace vorda::search::test {
namespace {

const QString chambersWithStatus =
    QStringLiteral("SELECT CODIGO_CAMARA, DESCRICAO, ATIVO FROM VORDA_MAT.CAMARA WHERE TIPO_CAMARA = 'C'");
const QString chambersToMark =
    QStringLiteral("SELECT 0 SEL, CODIGO_CAMARA, DESCRICAO FROM VORDA_MAT.CAMARA WHERE TIPO_CAMARA = 'C'");

class ReportSearchDialogTest : public ::testing::Test {
protected:
    ReportSearchDialogTest() { dialog->setConnection(&db.connection()); }

    DataSetView* grid() const { return dialog->cxGrid1->view(); }

    QStringList shownColumn(int column) const {
        QStringList texts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) texts << grid()->model()->index(r, column).data().toString();
        return texts;
    }

    int shownRowOf(int column, const QString& text) const { return static_cast<int>(shownColumn(column).indexOf(text)); }

    void expectParametersReset() {
        EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
        EXPECT_TRUE(dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
        EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
        EXPECT_EQ(dialog->parametrosPesquisa.DefaultField.toInt(), 2);
    }

    SearchDatabase db;
    std::unique_ptr<TF_PesquisaGlobal7Report> dialog = std::make_unique<TF_PesquisaGlobal7Report>();
};

TEST_F(ReportSearchDialogTest, StatusBoxesFilterTheRowsAndNeitherCheckedAsksForOne) {
    MessageBoxAnswerer messages;
    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] {
        settle();
        EXPECT_FALSE(dialog->pnlAtivo->isHidden());
        EXPECT_TRUE(dialog->chkAtivos->isChecked());
        EXPECT_FALSE(dialog->chkInativos->isChecked());
        EXPECT_TRUE(dialog->pnlMultiplasSelecao->isHidden());
        EXPECT_FALSE(dialog->cxGrid1->columnVisible(0));
        EXPECT_FALSE(dialog->cxGrid1->columnVisible(3));  // ATIVO
        EXPECT_FALSE(dialog->cxGrid1->column(TF_PesquisaGlobal7Report::statusGridColumn)->isVisible());
        EXPECT_EQ(dialog->cxGrid1->column(TF_PesquisaGlobal7Report::statusGridColumn)->objectName(),
                  QStringLiteral("grdAtivo"));
        EXPECT_EQ(dialog->cxGrid1->column(TF_PesquisaGlobal7Report::statusGridColumn)->fieldName(),
                  QStringLiteral("ATIVO"));
        QStringList fields;
        for (int i = 0; i < dialog->ComboBox1->count(); ++i) fields << dialog->ComboBox1->itemText(i);
        EXPECT_EQ(fields, QStringList({"CODIGO_CAMARA", "DESCRICAO"}));
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("DESCRICAO"));

        // The first search ran on show: active rows only.
        EXPECT_EQ(dialog->statement().entries().last(), QStringLiteral(" AND \"ATIVO\" = 1 "));
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103", "106"}));

        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        EXPECT_EQ(dialog->statement().entries().last(), QString());
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103", "104", "106"}));

        // Inactive only: one row, but a status box never confirms the dialog.
        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        EXPECT_EQ(dialog->statement().entries().last(), QStringLiteral(" AND \"ATIVO\" = 0 "));
        EXPECT_EQ(shownColumn(1), QStringList({"104"}));
        EXPECT_TRUE(dialog->isVisible());

        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown().first().text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_FALSE(dialog->chkAtivos->isChecked());
        EXPECT_FALSE(dialog->chkInativos->isChecked());
        EXPECT_EQ(shownColumn(1), QStringList({"104"}));

        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103", "106"}));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->Open(), std::nullopt);
    expectParametersReset();
}

TEST_F(ReportSearchDialogTest, ShowingAgainResetsTheStatusBoxesAndSearches) {
    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] {
        settle();
        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    dialog->Open();

    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] {
        settle();
        EXPECT_TRUE(dialog->chkAtivos->isChecked());
        EXPECT_FALSE(dialog->chkInativos->isChecked());
        EXPECT_EQ(shownColumn(1), QStringList({"101", "102", "103", "106"}));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    dialog->Open();
}

TEST_F(ReportSearchDialogTest, CellColoursShowSelectionAndInactiveRows) {
    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] {
        settle();
        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        const int inactive = grid()->dataRow(grid()->model()->index(shownRowOf(1, "104"), 1));
        const int active = grid()->dataRow(grid()->model()->index(shownRowOf(1, "101"), 1));
        EXPECT_EQ(dialog->cxGrid1DBTableView1CustomDrawCell(inactive, false).text, QColor(Qt::red));
        EXPECT_EQ(dialog->cxGrid1DBTableView1CustomDrawCell(active, false).text, QColor(Qt::black));
        const CellColours selected = dialog->cxGrid1DBTableView1CustomDrawCell(inactive, true);
        EXPECT_EQ(selected.text, QColor(Qt::white));
        EXPECT_EQ(selected.background, QColor(10, 36, 106));

        // What the grid paints: the current (selected) row on the dark blue.
        const QModelIndex cell = grid()->model()->index(shownRowOf(1, "102"), 2);
        grid()->setCurrentIndex(cell);
        const QImage image = grid()->viewport()->grab().toImage();
        const QRect rect = grid()->visualRect(cell);
        EXPECT_EQ(QColor(image.pixel(rect.right() - 2, rect.center().y())), QColor(10, 36, 106));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    dialog->Open();
}

// What the screen shows of the grid (its part of the window's backing
// store), not a fresh rendering: scrolling moves pixels already drawn.
QImage shownOnScreen(QAbstractScrollArea* view) {
    QWidget* window = view->window();
    const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = whole.devicePixelRatio();
    const QRect rect(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    return whole.copy(QRect((rect.topLeft() * ratio), rect.size() * ratio)).scaled(rect.size());
}

// Rows of the image from top (inclusive) to bottom (exclusive) that hold a
// colour other than the grid's background.
int rowsWithDrawing(const QImage& image, int top, int bottom, QRgb background) {
    int rows = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(ReportSearchDialogTest, TheGridShowsWholeRowsOnlyAlsoAfterScrolling) {
    db.execOnFile(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 200 UNION ALL SELECT i + 1 FROM n WHERE i < 239) "
        "INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, ATIVO, TIPO_CAMARA) "
        "SELECT i, i, 'Câmara ' || i, 1, 'C' FROM n"));
    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] {
        settle();
        DataSetView* view = grid();
        const int rowHeight = view->rowHeight(0);
        // A viewport 3 pixels taller than its whole rows: the next row's top
        // would show as a strip of column dividers.
        const int extra = ((3 - view->viewport()->height() % rowHeight) + rowHeight) % rowHeight;
        dialog->resize(dialog->width(), dialog->height() + extra);
        settle();
        const int height = view->viewport()->height();
        ASSERT_EQ(height % rowHeight, 3);
        const QRgb background = view->palette().color(QPalette::Base).rgb();

        // A click on the scroll bar's down arrow scrolls by one row and moves
        // no current row, so only what the scroll itself draws shows.
        QScrollBar* bar = view->verticalScrollBar();
        QStyleOptionSlider barOption;
        barOption.initFrom(bar);
        barOption.orientation = Qt::Vertical;
        barOption.minimum = bar->minimum();
        barOption.maximum = bar->maximum();
        barOption.sliderPosition = bar->sliderPosition();
        barOption.sliderValue = bar->value();
        barOption.singleStep = bar->singleStep();
        barOption.pageStep = bar->pageStep();
        const QPoint downArrow =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &barOption, QStyle::SC_ScrollBarAddLine, bar).center();
        for (int step = 0; step < 3; ++step) {
            const QImage shown = shownOnScreen(view);
            EXPECT_EQ(rowsWithDrawing(shown, height - 3, height, background), 0) << "after " << step << " scrolls";
            // Every whole row drawn to its top: a divider or text on each line.
            EXPECT_EQ(rowsWithDrawing(shown, 0, height - 3, background), height - 3) << "after " << step << " scrolls";
            const int scrolled = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
            ASSERT_EQ(bar->value(), scrolled + 1);
            settle();
        }
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    dialog->Open();
}

TEST_F(ReportSearchDialogTest, WithoutAStatusColumnNoBoxesNoStatusEntryAndBlackRows) {
    dialog->parametrosPesquisa.Sql = QStringLiteral("SELECT SIGLA, DESCRICAO FROM VORDA_PEC.DESTINO_ABATE");
    whenShown(*dialog, [&] {
        settle();
        EXPECT_TRUE(dialog->pnlAtivo->isHidden());
        EXPECT_EQ(dialog->statement().entries().size(), 6);
        EXPECT_EQ(dialog->statement().entries().first(), QStringLiteral("SELECT T.*  FROM ("));
        EXPECT_EQ(grid()->model()->rowCount(), 5);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(dialog->cxGrid1DBTableView1CustomDrawCell(r, false).text, QColor(Qt::black));
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(shownRowOf(1, "CH"), 1));
        QTest::keyClick(grid(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(), QStringList({"CH"}));
    expectParametersReset();
}

TEST_F(ReportSearchDialogTest, AutomaticWidthSharesTheWidthAmongTheDataColumnsAndKeepsTheCheckColumn) {
    dialog->parametrosPesquisa.Sql = chambersToMark;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown(*dialog, [&] {
        settle();
        EXPECT_EQ(grid()->columnWidth(0), 41);
        const int dataWidth = grid()->viewport()->width() - 41;
        EXPECT_NEAR(grid()->columnWidth(1) + grid()->columnWidth(2), dataWidth, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    dialog->Open();
}

TEST_F(ReportSearchDialogTest, AFirstSearchWithOneRowConfirmsAtOnce) {
    dialog->Word_Search->setText(QStringLiteral("dois"));
    dialog->parametrosPesquisa.Sql = chambersWithStatus;
    whenShown(*dialog, [&] { settle(); });
    EXPECT_EQ(dialog->Open(), QStringList({"102"}));
    dialog->Word_Search->clear();
}

TEST_F(ReportSearchDialogTest, MultipleSelectionReturnsTheMarkedRows) {
    struct Case {
        const char* name;
        std::function<void()> actions;
        QStringList expected;
    };
    const auto toggle = [&](const char* code) {
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(shownRowOf(1, code), 0));
        QTest::keyClick(grid(), Qt::Key_Space);
    };
    const Case cases[] = {
        {"two boxes then OK",
         [&] {
             toggle("106");
             toggle("102");
             QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
         },
         {"102", "106"}},
        {"nothing marked", [&] { QTest::mouseClick(dialog->B_OK, Qt::LeftButton); }, {}},
        {"Enter with nothing marked takes the highlighted row",
         [&] {
             const QModelIndex description = grid()->model()->index(shownRowOf(1, "104"), 2);
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(description).center());
             QTest::keyClick(grid(), Qt::Key_Return);
         },
         {"104"}},
        {"Space on a description cell ticks its row",
         [&] {
             const QModelIndex description = grid()->model()->index(shownRowOf(1, "103"), 2);
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(description).center());
             QTest::keyClick(grid(), Qt::Key_Space);
             QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
         },
         {"103"}},
        {"double click marks its row too",
         [&] {
             toggle("101");
             doubleClick(grid(), grid()->model()->index(shownRowOf(1, "103"), 2));
         },
         {"101", "103"}},
        {"select all", [&] {
             QTest::mouseClick(dialog->b_SelecionarTodos, Qt::LeftButton);
             QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
         },
         {"101", "102", "103", "104", "106"}},
    };
    for (const Case& c : cases) {
        dialog->parametrosPesquisa.Sql = chambersToMark;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
        whenShown(*dialog, [&] {
            settle();
            EXPECT_FALSE(dialog->pnlMultiplasSelecao->isHidden()) << c.name;
            EXPECT_TRUE(dialog->cxGrid1->columnVisible(0)) << c.name;
            EXPECT_EQ(dialog->ComboBox1->count(), 2) << c.name;  // no SEL
            c.actions();
        });
        EXPECT_EQ(dialog->Open(), c.expected) << c.name;
        expectParametersReset();
    }
}

TEST_F(ReportSearchDialogTest, MultipleSelectionWithOneRowReturnsItUnmarked) {
    dialog->Word_Search->setText(QStringLiteral("Túnel"));
    dialog->RadioIdentico->setChecked(true);
    dialog->parametrosPesquisa.Sql = chambersToMark;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown(*dialog, [&] { settle(); });
    EXPECT_EQ(dialog->Open(), QStringList({"103"}));
    dialog->Word_Search->clear();
    dialog->RadioMaiuscula->setChecked(true);
}

TEST_F(ReportSearchDialogTest, FailuresBeforeTheWindowShowsAreSwallowed) {
    const struct {
        const char* name;
        QString sql;
        bool multiple;
    } cases[] = {
        {"missing table", QStringLiteral("SELECT 1 A FROM NADA"), false},
        {"eleven columns without selection",
         QStringLiteral("SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K FROM DUAL"), false},
        {"twelve columns with selection",
         QStringLiteral("SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K FROM DUAL"), true},
    };
    MessageBoxAnswerer messages;
    for (const auto& c : cases) {
        dialog->parametrosPesquisa.Sql = c.sql;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = c.multiple;
        EXPECT_EQ(dialog->Open(), std::nullopt) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        expectParametersReset();
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ReportSearchDialogTest, StatusWordOnlyInConditionsMakesEverySearchFail) {
    MessageBoxAnswerer messages;
    dialog->parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_CAMARA, DESCRICAO FROM VORDA_MAT.CAMARA WHERE ATIVO = 1");
    whenShown(*dialog, [&] {
        settle();
        EXPECT_FALSE(dialog->pnlAtivo->isHidden());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.shown().first().text.startsWith(QStringLiteral("ORA-")));
        EXPECT_EQ(grid()->model()->rowCount(), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->Open(), std::nullopt);
    expectParametersReset();
}

} // namespace
} // namespace vorda::search::test
