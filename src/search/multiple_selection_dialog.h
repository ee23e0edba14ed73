#pragma once

#include "search/selection_search_dialog.h"

#include <QStringList>

#include <optional>

namespace vorda::search {

// Modal search over a statement whose first column is SEL: the user marks
// rows and gets back one column of every marked row. Created by its caller
// for one use.
class TF_PesquisaMultiplaSelecao7 : public SelectionSearchDialog {
    Q_OBJECT
public:
    static constexpr int gridColumnCount = 10;

    explicit TF_PesquisaMultiplaSelecao7(QWidget* parent = nullptr);

    // Positions count from 0 with SEL as 0 (ResultField, DefaultField) and
    // from 1 for the mode (DefaultOperator). After OK: the text of column
    // ResultField of every row whose SEL is 1, in the statement's row order
    // (empty when none); after a cancel: nullopt.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    const QString& OrderField);

protected:
    void confirmSingleHit() override;
};

} // namespace vorda::search
