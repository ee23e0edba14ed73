#pragma once

// Qt's own print dialog (the Unix one) driven as a user drives it: our
// "Arquivo" tab opened by its tab, radio buttons clicked on their circle,
// keys to the focused control.

#include "modal_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPageSize>
#include <QSpinBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::test {

// Runs `actions` on the print dialog once it is open, made active so that
// keys go to its focused control, as for the user.
inline void whenPrintDialogOpens(std::function<void(QPrintDialog&)> actions) {
    whenModalOpens<QPrintDialog>([actions](QPrintDialog& dialog) {
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the print dialog never became active";
        actions(dialog);
    });
}

// The dialog's own controls (Qt's Unix dialog).
inline QLineEdit* fileBox(QPrintDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("filename")); }
inline QComboBox* printers(QPrintDialog& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("printers")); }

// A click where the user aims: a radio button's circle, else the middle.
inline void click(QWidget* widget) {
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    const QPoint at = qobject_cast<QRadioButton*>(widget) ? QPoint(8, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// Opens the options part of the dialog on the tab holding `control`, as the user does.
inline void showTabOf(QPrintDialog& dialog, QWidget* control) {
    ASSERT_TRUE(control);
    QTabWidget* tabs = nullptr;
    QWidget* tab = control;
    for (; tab && !tabs; tab = tab->parentWidget())
        tabs = tab->parentWidget() ? qobject_cast<QTabWidget*>(tab->parentWidget()->parentWidget()) : nullptr;
    ASSERT_TRUE(tabs);
    tab = control;
    while (tab->parentWidget()->parentWidget() != tabs) tab = tab->parentWidget();
    if (!tabs->isVisible()) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisible() && !button->isCheckable() && button->text().contains(QStringLiteral("Op"))) {
                click(button);  // "Options >>" / "Opções >>"
                break;
            }
        }
    }
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(tab)).center());
    ASSERT_TRUE(control->isVisible());
}

// Opens the options part of the dialog on our file tab.
inline void showFileKindTab(QPrintDialog& dialog) {
    showTabOf(dialog, dialog.findChild<QWidget*>(QStringLiteral("FileKind")));
}

// Types `value` over a spin box's text, the box focused by a click.
inline void typeInto(QAbstractSpinBox* box, int value) {
    ASSERT_TRUE(box);
    click(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

// Pages FROM to TO in the dialog's "de ... a" range.
inline void choosePages(QPrintDialog& dialog, int from, int to) {
    auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
    ASSERT_NO_FATAL_FAILURE(showTabOf(dialog, range));
    click(range);
    typeInto(dialog.findChild<QSpinBox*>(QStringLiteral("to")), to);
    typeInto(dialog.findChild<QSpinBox*>(QStringLiteral("from")), from);
}

inline void chooseCopies(QPrintDialog& dialog, int copies) {
    auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
    ASSERT_NO_FATAL_FAILURE(showTabOf(dialog, box));
    typeInto(box, copies);
}

// The printer's "Propriedades" window, its page tab: `actions` run on it, then its OK.
inline void inPrinterProperties(QPrintDialog& dialog, std::function<void(QDialog&)> actions) {
    whenModalIsReady<QDialog>([&dialog](QDialog& window) { return &window != &dialog; },
                              [actions](QDialog& properties) {
                                  actions(properties);
                                  auto* buttons = properties.findChild<QDialogButtonBox*>();
                                  ASSERT_TRUE(buttons);
                                  click(buttons->button(QDialogButtonBox::Ok));
                              });
    click(dialog.findChild<QPushButton*>(QStringLiteral("properties")));
}

// Picks the paper in the properties' page tab with the keys, as in any list.
// The list shows the printer's own names for its papers ("US Letter"), so
// the entry is found by the paper it holds.
inline void choosePaper(QDialog& properties, QPageSize::PageSizeId paper) {
    auto* papers = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    ASSERT_TRUE(papers);
    int index = papers->count() - 1;
    while (index >= 0 && papers->itemData(index).value<QPageSize>().id() != paper) --index;
    ASSERT_GE(index, 0) << QPageSize::name(paper).toStdString();
    papers->setFocus(Qt::TabFocusReason);
    QTest::keyClick(papers, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(papers, Qt::Key_Down);
    ASSERT_EQ(papers->currentIndex(), index);
}

// The dialog's button of that role (Print, Cancel).
inline QPushButton* dialogButton(QPrintDialog& dialog, QDialogButtonBox::ButtonRole role) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons) return nullptr;
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == role) return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// Prints to a file of the user's own name: the kind chosen by its radio
// button, the name typed over the proposed one, then the dialog's Print button.
inline void printToFileOfKind(QPrintDialog& dialog, const char* kindButton, const QString& fileName) {
    showFileKindTab(dialog);
    click(dialog.findChild<QRadioButton*>(QLatin1String(kindButton)));
    QLineEdit* box = fileBox(dialog);
    ASSERT_TRUE(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, fileName);
    click(dialogButton(dialog, QDialogButtonBox::AcceptRole));
}

} // namespace vorda::test
