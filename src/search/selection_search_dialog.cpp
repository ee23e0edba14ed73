#include "search/selection_search_dialog.h"

#include "data/client_data_set.h"
#include "search/data_set_model.h"
#include "search/data_set_view.h"
#include "search/list_index_error.h"
#include "search/selection_grid.h"

#include <QPainter>
#include <QToolButton>

namespace vorda::search {

namespace {

const QString selectionField = QStringLiteral("SEL");


// A small check box, its tick whole, absent or half drawn (for inverting).
QIcon checkBoxIcon(bool leftMarked, bool rightMarked) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 2.5, 15, 15));
    painter.setPen(QPen(QColor(0, 128, 0), 2.5));
    if (leftMarked) painter.drawPolyline(QPolygonF({QPointF(5, 10), QPointF(8, 14)}));
    if (rightMarked) painter.drawPolyline(QPolygonF({QPointF(8, 14), QPointF(15, 5)}));
    return QIcon(pixmap);
}

QToolButton* markingButton(QWidget* parent, const QString& name, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
    return button;
}

} // namespace

SelectionSearchDialog::SelectionSearchDialog(const QString& name, QSize clientSize, int topStripHeight,
                                             const QColor& topStripColour, const QStringList& gridColumns,
                                             QWidget* parent)
    : SearchDialog(name, clientSize, topStripHeight, topStripColour, parent),
      cxGrid1(new SelectionGrid(QStringLiteral("cxGrid1"), gridColumns, cdsMain, this)),
      b_SelecionarTodos(markingButton(this, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                      checkBoxIcon(true, true))),
      b_DesmarcarTodos(markingButton(this, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                     checkBoxIcon(false, false))),
      b_InverterSelecao(markingButton(this, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"),
                                      checkBoxIcon(true, false))) {
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { guarded([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { guarded([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { guarded([this] { b_InverterSelecaoClick(); }); });
}

QWidget* SelectionSearchDialog::grid() const { return cxGrid1->view(); }

void SelectionSearchDialog::b_SelecionarTodosClick() { markRows(Marking::All); }

void SelectionSearchDialog::b_DesmarcarTodosClick() { markRows(Marking::None); }

void SelectionSearchDialog::b_InverterSelecaoClick() { markRows(Marking::Invert); }

void SelectionSearchDialog::OK1Click() {
    // Enter confirms the row the user stands on when none is ticked, rather
    // than an empty choice. Only where the grid offers tick boxes; the OK
    // button still confirms exactly what is ticked.
    const DataSetView* view = cxGrid1->view();
    const int highlighted = view->selectionModel()->isSelected(view->currentIndex())
                                ? view->dataRow(view->currentIndex())
                                : -1;
    if (highlighted >= 0 && cxGrid1->columnVisible(0) && cdsMain->findField(selectionField) && !anyRowMarked()) {
        cdsMain->moveTo(highlighted);
        markCurrentRow();
    }
    SearchDialog::OK1Click();
}

bool SelectionSearchDialog::anyRowMarked() {
    const int column = cdsMain->fieldByName(selectionField).index();
    for (int row = 0; row < cdsMain->recordCount(); ++row)
        if (cdsMain->valueAt(row, column).toLongLong() == 1) return true;
    return false;
}

void SelectionSearchDialog::markRows(Marking marking) {
    if (cdsMain->isEmpty()) return;
    data::Field& selection = cdsMain->fieldByName(selectionField);
    const int remembered = cdsMain->recNo();
    for (int row : cxGrid1->view()->shownRows()) {
        cdsMain->moveTo(row);
        const bool mark = marking == Marking::All || (marking == Marking::Invert && selection.asInteger() == 0);
        cdsMain->edit();
        selection.setValue(DataSetModel::checkValue(selection.dataType(), mark));
        cdsMain->post();
    }
    cdsMain->moveTo(remembered);
}

void SelectionSearchDialog::markCurrentRow() {
    data::Field& selection = cdsMain->fieldByName(selectionField);
    cdsMain->edit();
    selection.setValue(DataSetModel::checkValue(selection.dataType(), true));
    cdsMain->post();
}

void SelectionSearchDialog::appendMarkedValues(QStringList& values, int column) {
    // A rejected search leaves the data set closed: no rows, so nothing marked.
    if (!cdsMain->active()) return;
    data::Field& selection = cdsMain->fieldByName(selectionField);
    for (cdsMain->first(); !cdsMain->eof(); cdsMain->next())
        if (selection.asInteger() == 1) values.append(columnText(column));
}

QString SelectionSearchDialog::columnText(int column) {
    if (column < 0 || column >= cdsMain->fieldCount()) throw ListIndexError(column);
    return cdsMain->field(column).asString();
}

} // namespace vorda::search
