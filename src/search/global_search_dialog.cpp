#include "search/global_search_dialog.h"

#include "data/client_data_set.h"
#include "forms/module_frame.h"
#include "search/data_set_model.h"
#include "search/data_set_view.h"
#include "search/list_index_error.h"
#include "search/wait_cursor.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vorda::search {

namespace {
const QString rowAddress = QStringLiteral("ROWID");
}

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent)
    : SearchDialog(QStringLiteral("F_PesquisaGlobal7"), QSize(506, 360), 5, Qt::white, parent),
      DBGrid1(new DataSetView(cdsMain, this)) {
    createToolBar2();

    Panel1->setFixedHeight(54);

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->dataModel()->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1->dataModel()->setColumnPerField(true);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([this, column] { DBGrid1TitleClick(column); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(cdsMain, &data::ClientDataSet::afterOpen, this, [this] { cdsMainAfterOpen(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
}

QWidget* TF_PesquisaGlobal7::grid() const { return DBGrid1; }

void TF_PesquisaGlobal7::confirmSingleHit() { B_OKClick(); }

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    const auto closeData = qScopeGuard([this] { cdsMain->close(); });
    cdsMain->close();
    statement_.open(SQL, OrderField);
    runStatement();

    if (Style == pgWordSearch) {
        setSearchAvailable(true);
        QStringList names;
        int rowid = -1;
        for (int i = 0; i < cdsMain->fieldCount(); ++i) {
            names.append(cdsMain->field(i).fieldName());
            if (upperAsciiLetters(names.last()) == rowAddress) rowid = i;
        }
        fillFieldList(names, DefaultField - 1, rowid);
        chooseMode(DefaultOperator - 1);
        setWordSearchMode(true);
    } else {
        setSearchAvailable(false);
        setWordSearchMode(false);
    }

    if (forms::ModuleFrame::exec(*this) != QDialog::Accepted || cdsMain->isEmpty()) return {};
    const int column = ResultField - 1;
    if (column < 0 || column >= cdsMain->fieldCount()) throw ListIndexError(column);
    return cdsMain->field(column).value();
}

void TF_PesquisaGlobal7::DBGrid1DblClick() { B_OKClick(); }

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column) {
    WaitCursor wait;
    statement_.orderBy(DBGrid1->dataModel()->columns().at(column).fieldName);
    runStatement();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    const auto& columns = DBGrid1->dataModel()->columns();
    for (int c = 0; c < columns.size(); ++c)
        DBGrid1->setColumnHidden(c, upperAsciiLetters(columns[c].fieldName) == rowAddress);
}

} // namespace vorda::search
