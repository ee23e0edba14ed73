#pragma once

// Qt's own print dialog (the Unix one) driven as a user drives it: our
// "Arquivo" tab opened by its tab, radio buttons clicked on their circle,
// keys to the focused control.

#include "modal_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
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

// Opens the options part of the dialog on our file tab, as the user does.
inline void showFileKindTab(QPrintDialog& dialog) {
    QWidget* tab = dialog.findChild<QWidget*>(QStringLiteral("FileKind"));
    ASSERT_TRUE(tab);
    if (!tab->isVisible()) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisible() && !button->isCheckable() && button->text().contains(QStringLiteral("Op"))) {
                click(button);  // "Options >>" / "Opções >>"
                break;
            }
        }
    }
    auto* tabs = qobject_cast<QTabWidget*>(tab->parentWidget()->parentWidget());
    ASSERT_TRUE(tabs);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(tab)).center());
    ASSERT_TRUE(tab->isVisible());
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
