#pragma once

#include "search/search_dialog.h"

class QToolButton;

namespace vorda::search {

class SelectionGrid;

// A search dialog whose grid starts with a check box over the SEL column and
// which marks rows with its three marking buttons.
class SelectionSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // Enter: with no row ticked, the highlighted row is taken.
    void OK1Click() override;

    SelectionGrid* const cxGrid1;
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;

protected:
    // gridColumns: the names of the grid's fixed columns, check box first.
    SelectionSearchDialog(const QString& name, QSize clientSize, int topStripHeight, const QColor& topStripColour,
                          const QStringList& gridColumns, QWidget* parent);

    QWidget* grid() const override;

    enum class Marking { All, None, Invert };
    // Sets SEL on every row the grid shows, in the grid's order, and returns
    // to the current row.
    void markRows(Marking marking);
    // Marks the current row.
    void markCurrentRow();
    // Whether any row's SEL is 1.
    bool anyRowMarked();
    // Appends, in the data set's row order, the text of the column of every
    // row whose SEL is 1.
    void appendMarkedValues(QStringList& values, int column);
    // The text of a column in the current row; ListIndexError outside the fields.
    QString columnText(int column);
};

} // namespace vorda::search
