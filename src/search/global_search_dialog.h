#pragma once

#include "search/search_dialog.h"

#include <QVariant>

namespace vorda::search {

class DataSetView;

// pgSingle: the grid only; pgWordSearch: the grid with the search controls.
enum pgStyle { pgSingle, pgWordSearch };

// Modal search that returns one column of the row the user confirms. The
// module keeps one instance for all its uses; the search text and case mode
// carry over from one use to the next.
class TF_PesquisaGlobal7 : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr);

    // Positions count from 1 in the statement's column order (ROWID counted).
    // After OK: the value of column ResultField in the current row, in the
    // column's own type; after a cancel, or OK on an empty grid: null.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    void DBGrid1DblClick();
    // Orders the statement by the clicked column's field.
    void DBGrid1TitleClick(int column);
    // Row address columns stay out of sight.
    void cdsMainAfterOpen();

    DataSetView* const DBGrid1;

protected:
    QWidget* grid() const override;
    void confirmSingleHit() override;
};

} // namespace vorda::search
