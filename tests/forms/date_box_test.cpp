// The date box as the user meets it in a data window: its calendar and the
// message that refuses a date that does not exist.

#include "forms/date_box.h"
#include "forms/global_form.h"
#include "modal_driver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace vorda::forms {
namespace {

// A shown, active data window holding a date box on 15/12/2026 between two
// line boxes, the focus brought into the date box with Tab; made under the
// given locale of the environment.
class DateBoxTest : public ::testing::Test {
protected:
    explicit DateBoxTest(const QLocale& environment = QLocale()) {
        const QLocale ownDefault;
        QLocale::setDefault(environment);
        form = std::make_unique<TCF_Global_Form7>();
        auto* before = new QLineEdit(form.get());
        before->setGeometry(115, 70, 105, 21);
        box = new DateBox(form.get());
        box->setGeometry(115, 100, 105, 21);
        box->setDate(QDate(2026, 12, 15));
        next = new QLineEdit(form.get());
        next->setGeometry(115, 130, 105, 21);
        QLocale::setDefault(ownDefault);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }

    std::unique_ptr<TCF_Global_Form7> form;
    DateBox* box = nullptr;
    QLineEdit* next = nullptr;
};

// The environment of a machine with LANG=C.UTF-8.
class DateBoxInCLocaleTest : public DateBoxTest {
protected:
    DateBoxInCLocaleTest() : DateBoxTest(QLocale::c()) {}
};

TEST_F(DateBoxInCLocaleTest, CalendarNamesMonthsAndDaysInPortugueseAndStartsTheWeekOnSunday) {
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    auto* calendar = box->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());

    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), portuguese.standaloneMonthName(12));
    // The title row of the days, after the week numbers' column.
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList titles;
    for (int column = 1; column < days->model()->columnCount(); ++column)
        titles << days->model()->index(0, column).data().toString();
    ASSERT_EQ(titles.size(), 7);
    EXPECT_EQ(titles.first(), portuguese.dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_EQ(titles.last(), portuguese.dayName(Qt::Saturday, QLocale::ShortFormat));
    QTest::keyClick(calendar, Qt::Key_Escape);
}

struct Refusal {
    const char* name;
    QString keys;
    QString what;  // the part of the message that quotes what was typed
};

class RefusedDateMessageTest : public DateBoxTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedDateMessageTest, QuotesWhatWasTypedAndKeepsTheFormatOnOneLine) {
    test::MessageBoxAnswerer errors(test::kErrorMessageBox);
    QTest::keyClicks(box, GetParam().keys);
    QTest::keyClick(box, Qt::Key_Tab);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.texts().isEmpty(); }, 5000));
    const QString message = errors.texts().first();
    EXPECT_TRUE(message.contains(GetParam().what)) << message.toStdString();

    // However the box wraps the message, no line ends inside "dd/mm/aaaa".
    const QRegularExpressionMatch format = QRegularExpression(QStringLiteral("dd\\W*mm\\W*aaaa")).match(message);
    ASSERT_TRUE(format.hasMatch()) << message.toStdString();
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, message);
    lines.setPosition(format.capturedStart());
    EXPECT_GE(lines.toNextBoundary(), format.capturedEnd()) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDateMessageTest,
                         ::testing::Values(Refusal{"TwoDigitYear", "1712/26", "\"17/12/26\" não é uma data válida."},
                                           Refusal{"NoYear", "3102", "\"31/02/\" não é uma data válida."},
                                           Refusal{"February31", "31022026", "\"31/02/2026\" não é uma data válida."}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorda::forms
