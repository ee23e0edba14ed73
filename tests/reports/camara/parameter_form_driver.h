#pragma once

#include "modal_driver.h"
#include "reports/camara/parameter_form.h"
#include "search/data_set_view.h"
#include "search/multiple_selection_dialog.h"
#include "search/selection_grid.h"

#include <QAbstractItemView>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace vorda::camara::test {

using vorda::test::kErrorMessageBox;
using vorda::test::MessageBoxAnswerer;
using vorda::test::whenModalOpens;

// The codes a search dialog offers, in its row order.
inline QStringList offeredCodes(search::TF_PesquisaMultiplaSelecao7& dialog) {
    QStringList codes;
    for (int row = 0; row < dialog.cdsMain->recordCount(); ++row) codes << dialog.cdsMain->valueAt(row, 1).toString();
    return codes;
}

// Marks the rows of those codes and confirms.
// Ticks a row's check box as the user does: the row made current, then Space.
inline void tickRow(search::TF_PesquisaMultiplaSelecao7& dialog, int row) {
    QAbstractItemView* grid = dialog.cxGrid1->view();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_Space);
}

inline void confirmCodes(search::TF_PesquisaMultiplaSelecao7& dialog, const QStringList& codes) {
    for (int row = 0; row < dialog.cdsMain->recordCount(); ++row)
        if (codes.contains(dialog.cdsMain->valueAt(row, 1).toString())) tickRow(dialog, row);
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
}

// A shown and active report window on the demo session.
inline std::unique_ptr<TF_RMapeamentoCamaraResfriamento2> shownWindow() {
    auto window = std::make_unique<TF_RMapeamentoCamaraResfriamento2>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) ADD_FAILURE() << "window never became active";
    return window;
}

} // namespace vorda::camara::test
