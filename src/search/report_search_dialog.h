#pragma once

#include "search/cell_colour_delegate.h"
#include "search/global_search_dialog.h"
#include "search/selection_search_dialog.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace vorda::search {

// What a caller sets before TF_PesquisaGlobal7Report::Open; reset after every use.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;      // not read: the window's ResultField decides
    QVariant DefaultField = 2;     // from 1, in the field list
    QVariant DefaultOperator = 3;  // from 1; 3 is "Contendo"
    QString nomeCampoAtivo;        // status column (1 active, 0 inactive), in capitals
    pgStyle Style = pgWordSearch;  // not read
    bool utilizaMultiplasSelecao = false;
};

// The report variant of the search: searches as soon as it shows, can offer a
// check box per row, and filters and colours rows by an active/inactive
// status column. The module keeps one instance for all its uses.
class TF_PesquisaGlobal7Report : public SelectionSearchDialog {
    Q_OBJECT
public:
    static constexpr int gridColumnCount = 11;
    static constexpr int statusGridColumn = 10;

    explicit TF_PesquisaGlobal7Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    // From 0 among the columns after SEL (multiple selection) or among all.
    int ResultField = 0;

    // After OK: the chosen values as text (with multiple selection and one
    // row, that row's, marked or not); after a cancel: nullopt. Never throws:
    // a failure gives nullopt, or the values read before it.
    std::optional<QStringList> Open();

    void B_LocalizaClick() override;
    void FormShow();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    CellColours cxGrid1DBTableView1CustomDrawCell(int dataRow, bool selected) const;

    QFrame* const Panel3;
    QFrame* const Panel4;
    QFrame* const Panel5;
    QFrame* const pnlAtivo;
    QCheckBox* const chkAtivos;
    QCheckBox* const chkInativos;
    QFrame* const pnlMultiplasSelecao;

protected:
    void confirmSingleHit() override;
    void showEvent(QShowEvent* event) override;
    // Closing any way but OK resets the parameters (the close query).
    void done(int result) override;

private:
    void MontarSqlBase();
    void LimparParametros();
    void bindColumns(bool multiple);
    StatusFilter statusFilter() const;

    bool vAtualizandoCheck = false;
};

} // namespace vorda::search
