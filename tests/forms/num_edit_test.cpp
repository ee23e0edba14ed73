#include "forms/num_edit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

#include "beep_counter.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <variant>

using vorda::forms::TNumEdit;

namespace {

// A shown, active window with the box and a plain edit to move the focus to.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new TNumEdit(window.get());
        edit->setObjectName(QStringLiteral("NumEdit1"));
        edit->setFixedWidth(160);
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        other->setFocus();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void focusEdit() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    std::unique_ptr<QWidget> window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

constexpr int kEnd = -1;
constexpr int kAll = -2;

struct KeyCase {
    const char* before;
    int caret;  // characters before the caret, kEnd, or kAll (whole text selected)
    quint8 decimals;
    std::variant<char, Qt::Key> key;
    const char* after;
    int caretAfter;  // kEnd, or a position; checked only where the row names it
    bool beeps;
};

constexpr int kUnchecked = -3;

const KeyCase kKeyCases[] = {
    {"12", kEnd, 2, 'a', "12", kUnchecked, true},
    {"12", 1, 2, ' ', "12", kUnchecked, true},
    {"12", kEnd, 2, '.', "12,", kEnd, false},
    {"12", kEnd, 0, ',', "12", kUnchecked, true},
    {"12", kEnd, 2, '-', "-12", kEnd, false},
    {"-12", kEnd, 2, '-', "12", kEnd, false},
    {"0", 1, 2, '-', "0", kUnchecked, false},
    {"0", 0, 2, '-', "0", kUnchecked, false},
    {"", 0, 2, '-', "-", kEnd, false},
    {"12", kAll, 2, '-', "-", kEnd, false},
    {"-5", 0, 2, '7', "-5", kUnchecked, true},
    {"1,5", 0, 2, ',', "1,5", 2, false},
    {"123456", 1, 2, ',', "1,23", 2, false},
    {"1,25", kEnd, 2, '7', "1,25", kUnchecked, true},
    {"1,25", kEnd, 2, Qt::Key_Backspace, "1,2", kEnd, false},
    {"1,25", 2, 2, '7', "1,72", 3, false},
    {"1,25", 3, 2, Qt::Key_Backspace, "1,5", 2, false},
    // Enter is not part of a number: the box refuses it.
    {"12", kEnd, 2, Qt::Key_Return, "12", kUnchecked, true},
};

} // namespace

TEST_F(NumEditTest, KeyTable) {
    focusEdit();
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.before << "' caret " << c.caret << " decimals "
                                        << int(c.decimals));
        edit->setDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.before));
        if (c.caret == kAll) edit->selectAll();
        else edit->setCursorPosition(c.caret == kEnd ? edit->text().size() : c.caret);

        BeepCounter beeps;
        if (std::holds_alternative<char>(c.key)) QTest::keyClick(edit, std::get<char>(c.key));
        else QTest::keyClick(edit, std::get<Qt::Key>(c.key));

        EXPECT_EQ(edit->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(beeps.count(), c.beeps ? 1 : 0);
        if (c.caretAfter != kUnchecked) {
            EXPECT_EQ(edit->cursorPosition(), c.caretAfter == kEnd ? edit->text().size() : c.caretAfter);
            EXPECT_FALSE(edit->hasSelectedText());
        }
    }
}

TEST(NumEditText, TextToValueKeepsDigitsFirstSeparatorAndLeadingMinus) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,50", 1234.5}, {"-1.234,50", -1234.5}, {"", 0},      {"12-3", 123},
        {"1,2,3", 1.23},      {"abc", 0},             {"-", 0},     {"7,", 7},
        {" -5", 5},           {"-0,25", -0.25},       {"00012", 12}, {"R$ 1.000", 1000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::TextToValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(NumEditTest, TextEqualToTheNameReadsAsZero) {
    edit->setObjectName(QStringLiteral("12"));
    edit->setText(QStringLiteral("12"));
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(NumEditTest, WithoutFocusShowsGroupedOrFixedAndFocusShowsFixedSelected) {
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->shownText(), QStringLiteral("1.234,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->shownText(), QStringLiteral("1234,50"));
    edit->setShowSeparator(true);

    edit->setText(QStringLiteral("1.234,5"));
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());

    edit->setText(QString());
    EXPECT_EQ(edit->shownText(), QStringLiteral("0,00"));
    edit->setValue(-0.001);
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
}

TEST_F(NumEditTest, DecimalsRewritesTheTextAndSelectsAllWhenFocused) {
    focusEdit();
    edit->setText(QStringLiteral("3,5"));
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("3,500"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

namespace {

// Horizontal extent of the dark (text) pixels of the widget as painted.
std::pair<int, int> inkColumns(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int first = image.width(), last = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST_F(NumEditTest, PaintsTheNumberInTheChosenAlignment) {
    edit->setValue(1234.5);
    const int middle = edit->width() / 2;

    const auto [rightFirst, rightLast] = inkColumns(edit);
    ASSERT_GE(rightLast, 0) << "nothing painted";
    EXPECT_GT(rightFirst, middle);

    edit->setAlignment(Qt::AlignLeft);
    const auto [leftFirst, leftLast] = inkColumns(edit);
    EXPECT_LT(leftLast, middle);

    edit->setAlignment(Qt::AlignHCenter);
    const auto [centreFirst, centreLast] = inkColumns(edit);
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, middle, 4);

    // Grouped text is wider than the same number without grouping.
    edit->setShowSeparator(false);
    const auto [plainFirst, plainLast] = inkColumns(edit);
    EXPECT_LT(plainLast - plainFirst, centreLast - centreFirst);
}

TEST_F(NumEditTest, LeavingOutOfRangeBeepsSelectsAndKeepsTheFocus) {
    int exits = 0;
    QObject::connect(edit, &TNumEdit::exited, [&] { ++exits; });
    edit->setMinValue(1);
    edit->setMaxValue(10);
    focusEdit();
    edit->setText(QStringLiteral("11"));

    BeepCounter beeps;
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11"));
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(exits, 0);

    QObject* reportedSender = nullptr;
    edit->setOnOutOfRange([&](QObject* sender) { reportedSender = sender; });
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(reportedSender, edit);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(edit->hasFocus());

    edit->setText(QStringLiteral("10"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, BoundsApplyAsSoonAsEitherIsNonZero) {
    const struct {
        double min, max;
        const char* text;
        bool passes;
    } cases[] = {
        {0, 0, "-99999", true}, {0, 0, "123456", true}, {1, 0, "5", false},
        {1, 0, "0", false},     {0, 5, "-1", false},    {-5, 5, "-5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        focusEdit();
        edit->setText(QString::fromUtf8(c.text));
        BeepCounter beeps;
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(other->hasFocus(), c.passes);
        EXPECT_EQ(beeps.count(), c.passes ? 0 : 1);
        edit->setMinValue(0);
        edit->setMaxValue(0);
        other->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(NumEditTest, EnterFiresAfterTheTextIsRewrittenAndBeforeSelectAll) {
    QString textOnEnter;
    bool selectedOnEnter = true;
    QObject::connect(edit, &TNumEdit::entered, [&] {
        textOnEnter = edit->text();
        selectedOnEnter = edit->hasSelectedText();
    });
    edit->setText(QStringLiteral("1.5"));  // "." is no separator here: the digits make 15
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(textOnEnter, QStringLiteral("15,00"));
    EXPECT_FALSE(selectedOnEnter);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("15,00"));
}

TEST_F(NumEditTest, FirstClickSelectsAllSecondPlacesTheCaret) {
    edit->setValue(1234.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 12, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 12, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// For a box whose number is always typed anew (a page number): every click
// readies it for typing, a drag still selects part.
TEST_F(NumEditTest, WithSelectAllOnClickEveryClickSelectsTheWholeNumber) {
    edit->setDecimals(0);
    edit->setValue(1234);
    edit->setSelectAllOnClick(true);
    const QPoint inside(edit->width() - 12, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234"));

    edit->setCursorPosition(2);
    const QPoint middle(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), edit->height() / 2);
    const QPoint end(edit->width() - 3, edit->height() / 2);
    QTest::mousePress(edit, Qt::LeftButton, {}, middle);
    QTest::mouseMove(edit, end);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, end);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("34"));
}

// Ctrl+A selects the number, as in any edit box; it is no refused character.
TEST_F(NumEditTest, CtrlASelectsTheWholeNumber) {
    focusEdit();
    edit->setText(QStringLiteral("1,25"));
    edit->setCursorPosition(2);
    BeepCounter beeps;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1,25"));
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(NumEditTest, TakesNoMoreCharactersThanFitItsWidth) {
    edit->setFixedWidth(40);
    focusEdit();
    edit->setText(QString());
    BeepCounter beeps;
    QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
    EXPECT_GT(beeps.count(), 0);
    EXPECT_LT(edit->text().size(), 20);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
}

TEST_F(NumEditTest, APasteTakesNoMoreCharactersThanFit) {
    edit->setFixedWidth(40);
    focusEdit();
    edit->setText(QString());
    QGuiApplication::clipboard()->setText(QString(400, QLatin1Char('9')));
    BeepCounter beeps;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_GT(edit->text().size(), 0);
    EXPECT_LT(edit->text().size(), 20);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    EXPECT_TRUE(std::isfinite(edit->Value()));
}

// With its text scrolling, as a standard edit box's, the box takes every digit typed or pasted.
TEST_F(NumEditTest, WithAutoHScrollTakesMoreThanFitsAndScrolls) {
    edit->setFixedWidth(40);
    edit->setDecimals(0);
    edit->setAutoHScroll(true);
    focusEdit();
    edit->setText(QString());
    BeepCounter beeps;
    QTest::keyClicks(edit, QStringLiteral("1234567890"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));
    QGuiApplication::clipboard()->setText(QStringLiteral("9876543210"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12345678909876543210"));
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
}

TEST_F(NumEditTest, KeyDownSeesEveryKeyFirst) {
    focusEdit();
    QList<int> keys;
    QObject::connect(edit, &TNumEdit::keyDown, [&](int key, Qt::KeyboardModifiers) { keys << key; });
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Control, Qt::Key_Home, Qt::Key_Return}));
}

TEST(NumEditWindow, TheFirstFocusOfAnOpeningWindowEntersReturningToTheWindowDoesNot) {
    QWidget window;
    auto* edit = new TNumEdit(&window);
    edit->setDecimals(0);
    int enters = 0, exits = 0;
    QObject::connect(edit, &TNumEdit::entered, [&] { ++enters; });
    QObject::connect(edit, &TNumEdit::exited, [&] { ++exits; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
}
