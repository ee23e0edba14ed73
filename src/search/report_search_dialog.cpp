#include "search/report_search_dialog.h"

#include "data/client_data_set.h"
#include "forms/event_guard.h"
#include "forms/module_frame.h"
#include "search/data_set_model.h"
#include "search/data_set_view.h"
#include "search/selection_grid.h"
#include "search/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorda::search {

namespace {

const QString selectionField = QStringLiteral("SEL");
const QString statusWord = QStringLiteral("ATIVO");
const QColor selectedBackground(10, 36, 106);

QStringList gridColumnNames() {
    QStringList names{QStringLiteral("grdColunSelecionado")};
    for (int i = 2; i <= 10; ++i) names.append(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
    names.append(QStringLiteral("grdAtivo"));
    return names;
}

QFrame* panel(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

QCheckBox* statusBox(QWidget* parent, const QString& name, const QString& caption, int left, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(left, 0, 97, 17);
    box->setChecked(checked);
    return box;
}

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* parent)
    : SelectionSearchDialog(QStringLiteral("F_PesquisaGlobal7Report"), QSize(526, 380), 5, Qt::white,
                            gridColumnNames(), parent),
      Panel3(panel(Panel1, QStringLiteral("Panel3"))),
      Panel4(panel(Panel1, QStringLiteral("Panel4"))),
      Panel5(panel(Panel4, QStringLiteral("Panel5"))),
      pnlAtivo(panel(Panel4, QStringLiteral("pnlAtivo"))),
      chkAtivos(statusBox(pnlAtivo, QStringLiteral("chkAtivos"), QStringLiteral("Ativos"), 15, true)),
      chkInativos(statusBox(pnlAtivo, QStringLiteral("chkInativos"), QStringLiteral("Inativos"), 152, false)),
      pnlMultiplasSelecao(panel(this, QStringLiteral("pnlMultiplasSelecao"))) {
    createToolBar2();

    // Search panel: case mode on the right; fields, modes and text above the
    // status boxes on the left.
    Panel1->setFixedHeight(57);
    Panel3->setFixedWidth(87);
    Panel5->setFixedHeight(35);
    pnlAtivo->setFixedHeight(22);
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search}) control->setParent(Panel5);
    int top = 4;
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        radio->setParent(Panel3);
        radio->setGeometry(2, top, 83, 17);
        top += 16;
    }
    // The status boxes come after the search controls moved in above.
    setTabOrder(RadioIdentico, chkAtivos);
    setTabOrder(chkAtivos, chkInativos);
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { guarded([this] { chkAtivosClick(); }); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { guarded([this] { chkInativosClick(); }); });

    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(Panel5);
    left->addWidget(pnlAtivo);
    left->addStretch();
    auto* search = new QHBoxLayout(Panel1);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(0);
    search->addWidget(Panel4, 1);
    search->addWidget(Panel3);

    pnlMultiplasSelecao->setFixedHeight(25);
    int buttonLeft = 3;
    for (QToolButton* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        button->setParent(pnlMultiplasSelecao);
        button->setGeometry(buttonLeft, 0, 28, 25);
        buttonLeft += 28;
    }

    cxGrid1->setMinimumColumnWidth(1, 50);
    cxGrid1->setColumnVisible(statusGridColumn, false);
    cxGrid1->view()->setItemDelegate(new CellColourDelegate(
        [this](const QModelIndex& index, bool selected) {
            return cxGrid1DBTableView1CustomDrawCell(cxGrid1->view()->dataRow(index), selected);
        },
        cxGrid1->view()));
    connect(cxGrid1->view(), &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { cxGrid1DBTableView1DblClick(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(pnlMultiplasSelecao);

    LimparParametros();  // FormCreate
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    std::optional<QStringList> result;
    // Nothing leaves this call: a failure resets the parameters and returns
    // what was read so far.
    try {
        const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiple);
        cxGrid1->setColumnVisible(0, multiple);

        QString& status = parametrosPesquisa.nomeCampoAtivo;
        if (status.isEmpty() && upperAsciiLetters(parametrosPesquisa.Sql).contains(statusWord)) status = statusWord;
        pnlAtivo->setVisible(!status.isEmpty());
        cxGrid1->bindColumn(statusGridColumn, status);

        MontarSqlBase();
        setSearchAvailable(true);
        bindColumns(multiple);

        setWordSearchMode(true);
        if (forms::ModuleFrame::exec(*this) == QDialog::Accepted) {
            result = QStringList();
            if (!multiple) {
                result->append(columnText(ResultField));
            } else if (cdsMain->recordCount() == 1) {
                cdsMain->first();
                result->append(columnText(ResultField + 1));
            } else {
                appendMarkedValues(*result, ResultField + 1);
            }
            LimparParametros();
        }
    } catch (...) {
        LimparParametros();
    }
    cdsMain->close();
    return result;
}

void TF_PesquisaGlobal7Report::bindColumns(bool multiple) {
    const QString& status = parametrosPesquisa.nomeCampoAtivo;
    const int offset = multiple ? 0 : 1;
    QStringList fieldList;
    int statusColumn = -1;
    for (int i = 0; i < cdsMain->fieldCount(); ++i) {
        const QString name = cdsMain->field(i).fieldName();
        cxGrid1->bindColumn(i + offset, name);
        const QString upper = upperAsciiLetters(name);
        if (upper == status) statusColumn = i + offset;
        else if (!(multiple && upper == selectionField)) fieldList.append(name);
    }
    const int bound = cdsMain->fieldCount() + offset;
    if (!multiple) cxGrid1->bindColumn(0, QString());
    for (int c = 1; c < statusGridColumn; ++c) {
        if (c >= bound) cxGrid1->bindColumn(c, QString());
        // The status column colours the rows; it is never shown as data.
        cxGrid1->setColumnVisible(c, c < bound && c != statusColumn);
    }
    const int shownFields = cdsMain->fieldCount() - (statusColumn >= 0 ? 1 : 0);
    if (multiple) cxGrid1->setHeaderCaption(0, QString());
    cxGrid1->setAutoWidth(shownFields <= 3);
    if (shownFields > 3) cxGrid1->bestFit();

    fillFieldList(fieldList, parametrosPesquisa.DefaultField.toInt() - 1);
    chooseMode(parametrosPesquisa.DefaultOperator.toInt() - 1);
}

void TF_PesquisaGlobal7Report::MontarSqlBase() {
    cdsMain->close();
    statement_.openReport(parametrosPesquisa.Sql);
    runStatement();
}

void TF_PesquisaGlobal7Report::LimparParametros() { parametrosPesquisa = TParametrosPesquisa(); }

StatusFilter TF_PesquisaGlobal7Report::statusFilter() const {
    if (chkAtivos->isChecked() && chkInativos->isChecked()) return StatusFilter::Both;
    return chkAtivos->isChecked() ? StatusFilter::Active : StatusFilter::Inactive;
}

void TF_PesquisaGlobal7Report::B_LocalizaClick() {
    const bool statusShown = !pnlAtivo->isHidden();
    if (statusShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        QMessageBox box(QMessageBox::Information, forms::moduleTitle(),
                        QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MensagemSituacao"));
        forms::ModuleFrame::exec(box);
        return;
    }
    statement_.openReport(parametrosPesquisa.Sql);
    WaitCursor wait;
    statement_.applySearch(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), caseMode());
    if (statusShown) statement_.appendStatusEntry(parametrosPesquisa.nomeCampoAtivo, statusFilter());
    runStatement();
    if (!vAtualizandoCheck) applySingleHitRule();
}

// Only OK: Open returns the single row whether it is marked or not.
void TF_PesquisaGlobal7Report::confirmSingleHit() { B_OKClick(); }

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event) {
    SelectionSearchDialog::showEvent(event);
    // The first search may confirm the dialog, which needs the modal loop running.
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) guarded([this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TF_PesquisaGlobal7Report::FormShow() {
    vAtualizandoCheck = false;
    // A box whose state changes runs its click handler, as a click would.
    if (!chkAtivos->isChecked()) {
        chkAtivos->setChecked(true);
        chkAtivosClick();
    }
    if (chkInativos->isChecked()) {
        chkInativos->setChecked(false);
        chkInativosClick();
    }
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::chkAtivosClick() {
    vAtualizandoCheck = true;
    B_LocalizaClick();
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::chkInativosClick() {
    vAtualizandoCheck = true;
    B_LocalizaClick();
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick() {
    if (cdsMain->isEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) markCurrentRow();
    B_OKClick();
}

CellColours TF_PesquisaGlobal7Report::cxGrid1DBTableView1CustomDrawCell(int dataRow, bool selected) const {
    if (selected) return {Qt::white, selectedBackground};
    const bool inactive = !pnlAtivo->isHidden()
                       && cxGrid1->view()->dataModel()->displayText(dataRow, statusGridColumn) != QLatin1String("1");
    return {inactive ? Qt::red : Qt::black, std::nullopt};
}

void TF_PesquisaGlobal7Report::done(int result) {
    if (result != QDialog::Accepted) LimparParametros();
    SelectionSearchDialog::done(result);
}

} // namespace vorda::search
