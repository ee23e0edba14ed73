#pragma once

#include "modal_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::search::test {

// Runs the actions inside the modal loop once the dialog shows and is
// active. The actions must close the dialog; one left open is a failure
// and is cancelled, so a broken test cannot hang.
inline void whenShown(QDialog& dialog, std::function<void()> actions) {
    QTimer::singleShot(0, &dialog, [&dialog, actions] {
        // A dialog may confirm itself while it shows (a first search with one
        // row), and a message box over it takes the activation while it is up.
        if (!QTest::qWaitFor([&dialog] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != &dialog) return false;
                if (!dialog.isActiveWindow()) dialog.activateWindow();
                return dialog.isActiveWindow() || !dialog.isVisible();
            }))
            ADD_FAILURE() << "dialog never became active";
        actions();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog.reject();
        }
    });
}

// A user's double click on a cell: the first click selects, the second
// arrives as a double click.
inline void doubleClick(QAbstractItemView* view, const QModelIndex& index) {
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Where a user clicks a cell's tick box: the centre of the box as the
// grid's style places it in that cell.
inline QPoint tickBoxCentre(QAbstractItemView* view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
}

// Lets queued work (the report dialog's first search) run.
inline void settle() { QTest::qWait(20); }

using vorda::test::MessageBoxAnswerer;

} // namespace vorda::search::test
