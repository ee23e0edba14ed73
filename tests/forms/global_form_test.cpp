#include "forms/global_form.h"

#include "beep_counter.h"
#include "data/database_error.h"
#include "forms/num_edit.h"
#include "modal_driver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using vorda::forms::TCF_Global_Form7;
namespace data = vorda::data;

TEST(GlobalForm, DesignValuesAndToolBarBand) {
    TCF_Global_Form7 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form.size(), QSize(615, 335));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the border is not resizable";
    EXPECT_EQ(form.font().pointSize(), 8);
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));

    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
    } band[] = {
        {"Panel_ToolBar", nullptr, {0, 0, 615, 37}},
        {"Panel_TopToolBar", "Panel_ToolBar", {0, 0, 615, 5}},
        {"ToolBar1", "Panel_ToolBar", {0, 5, 615, 30}},
        {"Bevel_Panel", "Panel_ToolBar", {0, 34, 615, 3}},
        {"Template_Separator1", "ToolBar1", {0, 2, 4, 26}},
        {"Panel_Separator_1", "ToolBar1", {4, 2, 1, 26}},
    };
    for (const auto& member : band) {
        SCOPED_TRACE(member.name);
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(member.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), member.geometry);
        EXPECT_EQ(widget->parentWidget()->objectName(),
                  member.parent ? QString::fromLatin1(member.parent) : QString());
    }
    for (QWidget* white : {form.Panel_ToolBar, form.Panel_TopToolBar, form.ToolBar1,
                           static_cast<QWidget*>(form.Panel_Separator_1)}) {
        EXPECT_TRUE(white->autoFillBackground()) << white->objectName().toStdString();
        EXPECT_EQ(white->palette().color(QPalette::Window), QColor(Qt::white)) << white->objectName().toStdString();
    }
}

namespace {

class EnterTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TCF_Global_Form7>();
        edit = new QLineEdit(form.get());
        memo = new QPlainTextEdit(form.get());
        number = new vorda::forms::TNumEdit(form.get());
        model = new QStandardItemModel(2, 3, form.get());
        grid = new QTableView(form.get());
        grid->setModel(model);
        last = new QLineEdit(form.get());
        int top = 40;
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(number),
                           static_cast<QWidget*>(grid), static_cast<QWidget*>(last)}) {
            w->setGeometry(8, top, 200, 50);
            top += 55;
        }
        form->resize(615, 335 + 80);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    std::unique_ptr<TCF_Global_Form7> form;
    QLineEdit* edit = nullptr;
    QPlainTextEdit* memo = nullptr;
    vorda::forms::TNumEdit* number = nullptr;
    QStandardItemModel* model = nullptr;
    QTableView* grid = nullptr;
    QLineEdit* last = nullptr;
};

} // namespace

TEST_F(EnterTest, EnterMovesToTheNextControlAndNeverReachesIt) {
    int returnsPressed = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returnsPressed; });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(returnsPressed, 0);

    memo->setPlainText(QStringLiteral("101"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Enter);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("101")) << "no new line in the memo";
    EXPECT_TRUE(number->hasFocus());

    BeepCounter beeps;
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 0) << "the number box never sees the Enter";
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(EnterTest, EnterInAGridSelectsTheNextColumnWrapsAndTheGridReceivesIt) {
    QList<int> activatedColumns;
    QObject::connect(grid, &QAbstractItemView::activated,
                     [&](const QModelIndex& index) { activatedColumns << index.column(); });
    grid->setFocus();
    grid->setCurrentIndex(model->index(1, 0));

    for (const int expected : {1, 2, 0, 1}) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), expected);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_TRUE(grid->hasFocus());
    }
    EXPECT_EQ(activatedColumns, (QList<int>{1, 2, 0, 1}));
}

TEST_F(EnterTest, OtherKeysPassAndEscapeLeavesTheWindowOpen) {
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

namespace {

// What the close box in the window's title bar sends.
void clickCloseBox(QWidget& window) {
    QCloseEvent close;
    QApplication::sendEvent(window.windowHandle(), &close);
}

} // namespace

TEST(GlobalForm, CloseBoxDoesNothingWhileAModalDialogBlocksTheWindowAndNothingLater) {
    TCF_Global_Form7 form;
    form.show();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Pergunta"), QStringLiteral("Continuar?"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    bool visibleUnderDialog = false;
    vorda::test::whenModalOpens<QMessageBox>([&](QMessageBox& open) {
        clickCloseBox(form);
        QApplication::processEvents();
        visibleUnderDialog = form.isVisible();
        QTest::keyClick(open.focusWidget() ? open.focusWidget() : &open, Qt::Key_Return);
    });
    EXPECT_EQ(question.exec(), QMessageBox::Ok);
    QApplication::processEvents();
    EXPECT_TRUE(visibleUnderDialog);
    EXPECT_TRUE(form.isVisible()) << "the close was carried out after the dialog";

    // Once the dialog has gone the close box closes the window.
    clickCloseBox(form);
    EXPECT_FALSE(form.isVisible());
}

TEST(GlobalForm, ASecondWindowOpensCascadedFromTheFirst) {
    TCF_Global_Form7 first;
    first.show();
    TCF_Global_Form7 second;
    second.show();
    TCF_Global_Form7 third;
    third.show();
    EXPECT_EQ(second.pos(), first.pos() + QPoint(24, 24));
    EXPECT_EQ(third.pos(), second.pos() + QPoint(24, 24));

    // The centre is free again once the first has closed.
    first.close();
    TCF_Global_Form7 fourth;
    fourth.show();
    EXPECT_EQ(fourth.pos(), first.pos());
}

namespace {

data::ResultSet fourColumns() {
    data::ResultSet result;
    for (const char* name : {"ID", "NOME", "CODIGO", "SEL"})
        result.columns.append({QString::fromLatin1(name), data::DriverType::String, 10, 0});
    return result;
}

struct Flags {
    data::ProviderFlags id, nome, codigo, sel;
};

Flags flagsOf(data::ClientDataSet& dataSet) {
    return {dataSet.fieldByName("ID").providerFlags(), dataSet.fieldByName("NOME").providerFlags(),
            dataSet.fieldByName("CODIGO").providerFlags(), dataSet.fieldByName("SEL").providerFlags()};
}

} // namespace

TEST(ProviderFlags, SetFlagKeyMakesKeysAndTakesOthersOutOfTheCondition) {
    using namespace vorda::data;
    constexpr ProviderFlags key = pfInUpdate | pfInWhere | pfInKey;
    const ProviderFlags start = pfInUpdate | pfInWhere | pfHidden;
    const struct {
        QStringList keys;
        Flags expected;
    } cases[] = {
        {{"CODIGO", "ID"}, {key, pfInUpdate | pfHidden, key, pfInUpdate | pfHidden}},
        {{"ID", "CODIGO"}, {key, pfInUpdate | pfHidden, key, pfInUpdate | pfHidden}},
        {{}, {start, start, start, start}},
        // Names compare with letter case; unknown names are ignored.
        {{"id", "XPTO"}, {pfInUpdate | pfHidden, pfInUpdate | pfHidden, pfInUpdate | pfHidden, pfInUpdate | pfHidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.join(',').toStdString());
        ClientDataSet dataSet;
        dataSet.openWith(fourColumns());
        for (int i = 0; i < dataSet.fieldCount(); ++i) dataSet.field(i).setProviderFlags(start);
        TCF_Global_Form7::SetFlagKey(dataSet, c.keys);
        const Flags got = flagsOf(dataSet);
        EXPECT_EQ(got.id, c.expected.id);
        EXPECT_EQ(got.nome, c.expected.nome);
        EXPECT_EQ(got.codigo, c.expected.codigo);
        EXPECT_EQ(got.sel, c.expected.sel);
    }
}

TEST(ProviderFlags, SetFlagFieldSetsExactlyTheFlagsAndClearsRequired) {
    using namespace vorda::data;
    ClientDataSet dataSet;
    dataSet.openWith(fourColumns());
    for (int i = 0; i < dataSet.fieldCount(); ++i) dataSet.field(i).setRequired(true);

    TCF_Global_Form7::SetFlagField(dataSet, {"SEL", "NOME"}, pfHidden);
    EXPECT_EQ(dataSet.fieldByName("SEL").providerFlags(), ProviderFlags(pfHidden));
    EXPECT_EQ(dataSet.fieldByName("NOME").providerFlags(), ProviderFlags(pfHidden));
    EXPECT_FALSE(dataSet.fieldByName("SEL").required());
    EXPECT_EQ(dataSet.fieldByName("ID").providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));
    EXPECT_TRUE(dataSet.fieldByName("ID").required());

    try {
        TCF_Global_Form7::SetFlagField(dataSet, {"ID", "XPTO", "CODIGO"}, pfInKey);
        FAIL() << "an unknown field name must fail";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Field 'XPTO' not found")));
    }
    EXPECT_EQ(dataSet.fieldByName("ID").providerFlags(), ProviderFlags(pfInKey)) << "named before the bad one";
    EXPECT_EQ(dataSet.fieldByName("CODIGO").providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));
    EXPECT_TRUE(dataSet.fieldByName("CODIGO").required());
}
