#include "search/multiple_selection_dialog.h"

#include "data/client_data_set.h"
#include "forms/module_frame.h"
#include "search/selection_grid.h"

#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorda::search {

namespace {

QStringList gridColumnNames() {
    QStringList names;
    for (int i = 1; i <= TF_PesquisaMultiplaSelecao7::gridColumnCount; ++i)
        names.append(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
    return names;
}

} // namespace

TF_PesquisaMultiplaSelecao7::TF_PesquisaMultiplaSelecao7(QWidget* parent)
    : SelectionSearchDialog(QStringLiteral("F_PesquisaMultiplaSelecao7"), QSize(516, 368), 2, QColor(157, 157, 255),
                            gridColumnNames(), parent) {
    B_OK->setGeometry(8, 3, 65, 26);
    B_Cancela->setGeometry(65, 3, 65, 26);
    B_Localiza->setGeometry(130, 3, 65, 26);

    Panel1->setFixedHeight(63);
    for (QToolButton* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) button->setParent(Panel1);
    b_SelecionarTodos->setGeometry(3, 33, 28, 27);
    b_DesmarcarTodos->setGeometry(31, 33, 28, 27);
    b_InverterSelecao->setGeometry(59, 33, 28, 27);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(cxGrid1, 1);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao7::Open(const QString& SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, const QString& OrderField) {
    const auto closeData = qScopeGuard([this] { cdsMain->close(); });
    cdsMain->close();
    statement_.open(SQL, OrderField);
    runStatement();
    setSearchAvailable(true);

    QStringList names;
    int selection = -1;
    for (int i = 0; i < cdsMain->fieldCount(); ++i) {
        const QString name = cdsMain->field(i).fieldName();
        names.append(name);
        if (upperAsciiLetters(name) == QLatin1String("SEL")) selection = i;
        cxGrid1->bindColumn(i, name);
    }
    for (int c = 0; c < gridColumnCount; ++c) {
        if (c >= names.size()) cxGrid1->bindColumn(c, QString());
        cxGrid1->setColumnVisible(c, c < names.size());
    }
    cxGrid1->setHeaderCaption(0, QString());
    cxGrid1->bestFit();
    fillFieldList(names, DefaultField, selection);
    chooseMode(DefaultOperator - 1);

    setWordSearchMode(true);
    if (forms::ModuleFrame::exec(*this) != QDialog::Accepted) return std::nullopt;
    QStringList values;
    appendMarkedValues(values, ResultField);
    return values;
}

void TF_PesquisaMultiplaSelecao7::confirmSingleHit() {
    b_SelecionarTodosClick();
    B_OKClick();
}

} // namespace vorda::search
