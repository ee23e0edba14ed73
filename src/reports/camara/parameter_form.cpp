#include "reports/camara/parameter_form.h"

#include "data/client_data_set.h"
#include "data/format_settings.h"
#include "forms/date_box.h"
#include "forms/event_guard.h"
#include "forms/keep_painting.h"
#include "forms/memo_box.h"
#include "forms/module_frame.h"
#include "forms/preview/preview_window.h"
#include "reports/camara/chamber_report.h"
#include "reports/camara/empty_result.h"
#include "reports/camara/in_list_selection.h"
#include "reports/camara/report_statements.h"
#include "search/multiple_selection_dialog.h"
#include "session/global_library.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace vorda::camara {

namespace {

constexpr int kClientWidth = 508;
constexpr int kClientHeight = 320;
// Result columns of the search lists: the code after SEL, the description after it.
constexpr int kCodeColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kContainingMode = 3;

const QString kAll = QStringLiteral("<Todas>");

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A caption sized to its text, as the designed ones were: a right-aligned one
// keeps its right edge, so it stays against its control in a wider font.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place, Qt::Alignment alignment) {
    auto* result = named(new QLabel(text, parent), name);
    result->setAlignment(alignment | Qt::AlignVCenter);
    QRect bounds = place;
    const int needed = result->sizeHint().width();
    if (alignment.testFlag(Qt::AlignRight) && needed > bounds.width()) bounds.setLeft(bounds.right() + 1 - needed);
    result->setGeometry(bounds);
    return result;
}

// The bold navy caption beside a memo that says whether it restricts anything.
QLabel* selectionLabel(QWidget* parent, const char* name, const QRect& place) {
    QLabel* result = label(parent, name, kAll, place, Qt::AlignLeft);
    QFont font = result->font();
    font.setBold(true);
    font.setPointSize(8);
    result->setFont(font);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    result->setPalette(palette);
    return result;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& place) {
    auto* result = named(new forms::MemoBox(parent), name);
    result->setGeometry(place);
    result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result->setLineWrapMode(QPlainTextEdit::NoWrap);
    result->setTabChangesFocus(true);
    return result;
}

// A magnifying glass, the look-up buttons' picture.
QIcon magnifier() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.setBrush(QColor(200, 225, 255));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.setPen(QPen(QColor(90, 60, 20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(picture);
}

// hint names the key that does the same from the memo beside the button.
QToolButton* lookUpButton(QWidget* parent, const char* name, const QRect& place, const QString& hint) {
    auto* result = named(new QToolButton(parent), name);
    result->setGeometry(place);
    result->setToolTip(hint);
    result->setAutoRaise(true);
    result->setIcon(magnifier());
    result->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
    return result;
}

// Tells a memo's key presses and exits to its window's handlers. A key is
// only watched, never consumed.
class MemoEvents : public QObject {
public:
    using KeyDown = std::function<void(int key, Qt::KeyboardModifiers shift)>;
    MemoEvents(QPlainTextEdit* memo, KeyDown keyDown, std::function<void()> exit)
        : QObject(memo), keyDown_(std::move(keyDown)), exit_(std::move(exit)) {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keyDown_(key->key(), key->modifiers());
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move to another control is an exit, not the window losing activation.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) exit_();
        }
        return false;
    }

private:
    KeyDown keyDown_;
    std::function<void()> exit_;
};

// A look-up box whose list closing is its close-up event. The list shows each
// line's company beside its description, since two companies may name their
// lines alike. The line changes only through the list: an arrow key or the
// wheel on the closed box would change it unseen, so keys open the list and
// the wheel is left to the window. With the focus the line is shown marked.
class LookupComboBox : public QComboBox {
public:
    explicit LookupComboBox(QWidget* parent) : QComboBox(parent) {
        auto* lines = new QStandardItemModel(0, 2, this);
        setModel(lines);
        auto* list = new QTableView(this);
        list->setObjectName(QStringLiteral("list"));
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setShowGrid(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        // One line a row: the list is sized before it has its width, and a
        // description wrapped in the narrow table made it drop down far taller.
        list->setWordWrap(false);
        setView(list);  // shows the box's model
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        list->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }

    std::function<void()> onCloseUp;

    void addLine(const QString& description, double id, qint64 company) {
        addItem(description, id);
        model()->setData(model()->index(count() - 1, 1), QStringLiteral("Empresa %1").arg(company));
    }

    void showPopup() override {
        listOpen_ = true;
        QComboBox::showPopup();
    }
    // Qt also asks a box without an open list to hide it (when the box itself
    // hides or goes away): only a list that was open closes up.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (!listOpen_) return;
        listOpen_ = false;
        if (onCloseUp) onCloseUp();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        static const QList<int> movingKeys = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_PageUp,
                                              Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        if (movingKeys.contains(event->key()) && !(event->modifiers() & ~Qt::KeypadModifier)) {
            showPopup();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        if (!hasFocus()) return;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 1, -1, -1);
        QPainter painter(this);
        painter.fillRect(field, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        const QRect text = field.adjusted(2, 0, -2, 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = field;
        frame.backgroundColor = palette().color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }

private:
    bool listOpen_ = false;
};

forms::DateBox* dateBox(QWidget* parent) {
    auto* result = named(new forms::DateBox(parent), "cxDateEditDataAbate");
    result->setDisplayFormat(data::moduleFormatSettings().qtDatePattern());
    result->setGeometry(115, 100, 105, 21);
    return result;
}

// The memo's lines as typed.
QStringList memoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    return lines;
}

// Puts the codes below the memo's lines, one a line, and the caret on a new
// empty line after them: the next code typed starts a line of its own.
void appendLines(QPlainTextEdit* memo, const QStringList& lines) {
    QString text = memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    for (const QString& line : lines) text += line + QLatin1Char('\n');
    memo->setPlainText(text);
    memo->moveCursor(QTextCursor::End);
}

void showAllWhenBlank(const QPlainTextEdit* memo, QLabel* label) {
    label->setText(memo->toPlainText().trimmed().isEmpty() ? kAll : QString());
}

} // namespace

TF_RMapeamentoCamaraResfriamento2::TF_RMapeamentoCamaraResfriamento2(QWidget* parent)
    : forms::TCF_Print_Form7(parent),
      Label1(label(this, "Label1", QStringLiteral("Linha Produção"), QRect(36, 77, 75, 13), Qt::AlignRight)),
      DBLookupComboBoxLinha(named(new LookupComboBox(this), "DBLookupComboBoxLinha")),
      Label2(label(this, "Label2", QStringLiteral("Data do Abate"), QRect(42, 104, 69, 13), Qt::AlignRight)),
      cxDateEditDataAbate(dateBox(this)),
      lblCamara(label(this, "lblCamara", QStringLiteral("Câmara"), QRect(75, 127, 36, 13), Qt::AlignRight)),
      edtCamara(memo(this, "edtCamara", QRect(115, 126, 81, 72))),
      btnCamara(lookUpButton(this, "btnCamara", QRect(198, 126, 23, 23), QStringLiteral("Pesquisar câmaras (F3)"))),
      txtCamara(selectionLabel(this, "txtCamara", QRect(223, 129, 50, 13))),
      lblDestino(label(this, "lblDestino", QStringLiteral("Procedência"), QRect(51, 203, 60, 13), Qt::AlignLeft)),
      edtDestinos(memo(this, "edtDestinos", QRect(115, 203, 81, 72))),
      b_pesquisaDestino(lookUpButton(this, "b_pesquisaDestino", QRect(198, 203, 23, 22),
                                    QStringLiteral("Pesquisar procedências (F3)"))),
      lblDestinos(selectionLabel(this, "lblDestinos", QRect(223, 206, 50, 13))),
      report_(new ChamberReport(this)) {
    setObjectName(QStringLiteral("F_RMapeamentoCamaraResfriamento2"));
    setWindowTitle(QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"));
    resize(kClientWidth, kClientHeight);

    DBLookupComboBoxLinha->setGeometry(115, 74, 353, 21);
    static_cast<LookupComboBox*>(DBLookupComboBoxLinha)->onCloseUp = [this] {
        forms::runHandler(this, [this] { DBLookupComboBoxLinhaCloseUp(DBLookupComboBoxLinha); });
    };
    connect(DBLookupComboBoxLinha, &QComboBox::currentIndexChanged, this,
            forms::guardedSlot(this, [this](int index) { followLineBox(index); }));

    setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
    setTabOrder(cxDateEditDataAbate, edtCamara);
    setTabOrder(edtCamara, edtDestinos);

    connect(btnCamara, &QToolButton::clicked, this,
            [this] { forms::runHandler(this, [this] { btnCamaraClick(btnCamara); }); });
    connect(b_pesquisaDestino, &QToolButton::clicked, this,
            [this] { forms::runHandler(this, [this] { b_pesquisaDestinoClick(b_pesquisaDestino); }); });
    new MemoEvents(
        edtCamara,
        [this](int key, Qt::KeyboardModifiers shift) {
            forms::runHandler(this, [&] { edtCamaraKeyDown(edtCamara, key, shift); });
        },
        [this] { forms::runHandler(this, [this] { edtCamaraExit(edtCamara); }); });
    new MemoEvents(
        edtDestinos,
        [this](int key, Qt::KeyboardModifiers shift) {
            forms::runHandler(this, [&] { edtDestinosKeyDown(edtDestinos, key, shift); });
        },
        [this] { forms::runHandler(this, [this] { edtDestinosExit(edtDestinos); }); });
}

TF_RMapeamentoCamaraResfriamento2::~TF_RMapeamentoCamaraResfriamento2() = default;

void TF_RMapeamentoCamaraResfriamento2::showEvent(QShowEvent* event) {
    forms::TCF_Print_Form7::showEvent(event);
    if (event->spontaneous()) return;
    forms::runHandler(this, [this] { FormShow(this); });
}

void TF_RMapeamentoCamaraResfriamento2::FormShow(QObject*) {
    cxDateEditDataAbate->setDate(QDate::currentDate());
    fillLineBox();
    report_->readEmissionSetting(static_cast<double>(chosenLineCompany()));
}

void TF_RMapeamentoCamaraResfriamento2::fillLineBox() {
    data::ClientDataSet* const cds_LinhaProducao = report_->dataSources().cds_LinhaProducao;
    report_->dataSources().openLinhaProducao();
    const QSignalBlocker quiet(DBLookupComboBoxLinha);
    DBLookupComboBoxLinha->clear();
    data::Field& id = cds_LinhaProducao->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO"));
    data::Field& description = cds_LinhaProducao->fieldByName(QStringLiteral("DESCRICAO"));
    data::Field& company = cds_LinhaProducao->fieldByName(QStringLiteral("CODIGO_EMPRESA"));
    auto* box = static_cast<LookupComboBox*>(DBLookupComboBoxLinha);
    for (cds_LinhaProducao->first(); !cds_LinhaProducao->eof(); cds_LinhaProducao->next())
        box->addLine(description.asString(), id.asFloat(), company.asInteger());
    cds_LinhaProducao->first();
    DBLookupComboBoxLinha->setCurrentIndex(cds_LinhaProducao->isEmpty() ? -1 : 0);
}

void TF_RMapeamentoCamaraResfriamento2::followLineBox(int index) {
    // As a look-up box does, choosing a line makes it the list's current row.
    if (index >= 0) report_->dataSources().cds_LinhaProducao->moveTo(index);
}

double TF_RMapeamentoCamaraResfriamento2::lineKey() const {
    const int index = DBLookupComboBoxLinha->currentIndex();
    return index < 0 ? 0.0 : DBLookupComboBoxLinha->itemData(index).toDouble();
}

qint64 TF_RMapeamentoCamaraResfriamento2::chosenLineCompany() const {
    data::ClientDataSet* const lines = report_->dataSources().cds_LinhaProducao;
    // With no line there is no company: 0 matches none.
    if (!lines->active() || lines->isEmpty()) return 0;
    return lines->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
}

void TF_RMapeamentoCamaraResfriamento2::DBLookupComboBoxLinhaCloseUp(QObject*) {
    report_->readEmissionSetting(static_cast<double>(chosenLineCompany()));
}

void TF_RMapeamentoCamaraResfriamento2::btnCamaraClick(QObject*) {
    writeChamberCodes(memoLines(edtCamara));
    searchInto(camaraSearchLines(chosenLineCompany()).join(QLatin1Char('\n')), edtCamara,
               [this] { edtCamaraExit(edtCamara); });
}

void TF_RMapeamentoCamaraResfriamento2::b_pesquisaDestinoClick(QObject*) {
    writeDestinationCodes(memoLines(edtDestinos));  // the filter it returns matters to runs only
    searchInto(destinoSearchLines().join(QLatin1Char('\n')), edtDestinos, [this] { edtDestinosExit(edtDestinos); });
}

void TF_RMapeamentoCamaraResfriamento2::searchInto(const QString& listSql, QPlainTextEdit* memo,
                                                   const std::function<void()>& exit) {
    // Over this window, so that the module's windows are all found from its owner window.
    const auto dialog = std::make_unique<search::TF_PesquisaMultiplaSelecao7>(this);
    dialog->setConnection(session::globalLibrary().DBXConnection());
    const std::optional<QStringList> codes = dialog->Open(listSql, kCodeColumn, kDescriptionColumn, kContainingMode, {});
    if (!codes) return;
    appendLines(memo, *codes);
    memo->setFocus(Qt::OtherFocusReason);
    exit();
}

void TF_RMapeamentoCamaraResfriamento2::edtCamaraKeyDown(QObject*, int Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) btnCamaraClick(btnCamara);
}

void TF_RMapeamentoCamaraResfriamento2::edtDestinosKeyDown(QObject*, int Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) b_pesquisaDestino->click();
}

void TF_RMapeamentoCamaraResfriamento2::edtCamaraExit(QObject*) { showAllWhenBlank(edtCamara, txtCamara); }

void TF_RMapeamentoCamaraResfriamento2::edtDestinosExit(QObject*) { showAllWhenBlank(edtDestinos, lblDestinos); }

void TF_RMapeamentoCamaraResfriamento2::B_ImprimeClick(QObject* Sender) { B_VisualizaClick(Sender); }

void TF_RMapeamentoCamaraResfriamento2::B_VisualizaClick(QObject* Sender) {
    forms::TCF_Print_Form7::B_VisualizaClick(Sender);
    {
        // The chamber rows of a big day take a while to read: the window
        // keeps painting meanwhile (the preview opens once they are read).
        const forms::KeepPainting painting;
        report_->prepareRun(lineKey(), cxDateEditDataAbate->date(), memoLines(edtCamara), memoLines(edtDestinos));
    }
    if (hasNoChamberRows(*report_)) {
        QMessageBox box(QMessageBox::Information, forms::moduleTitle(), noChamberRowsMessage(), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MensagemSemCamaras"));
        forms::ModuleFrame::exec(box);
        return;
    }
    report::Report& ppRel = report_->ppRel();
    if (Sender == B_Visualiza) {
        ppRel.setDeviceType(QStringLiteral("Screen"));
        const auto preview = std::make_unique<forms::TCF_Preview7>(this);
        forms::CF_Preview7 = preview.get();
        preview->Execute(&ppRel);
    } else if (Sender == B_Imprime) {
        ppRel.setDeviceType(QStringLiteral("Printer"));
        ppRel.Print(this);
    }
}

} // namespace vorda::camara
