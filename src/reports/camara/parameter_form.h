#pragma once

#include "forms/print_form.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace vorda::forms {
class DateBox;
}

namespace vorda::camara {

class ChamberReport;

// The chill-chamber mapping report window: the user picks a production line,
// a slaughter date and optionally chambers and slaughter destinations, then
// previews or prints the report.
class TF_RMapeamentoCamaraResfriamento2 : public forms::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento2(QWidget* parent = nullptr);
    ~TF_RMapeamentoCamaraResfriamento2() override;

    QLabel* const Label1;
    QComboBox* const DBLookupComboBoxLinha;
    QLabel* const Label2;
    forms::DateBox* const cxDateEditDataAbate;
    QLabel* const lblCamara;
    QPlainTextEdit* const edtCamara;
    QToolButton* const btnCamara;
    QLabel* const txtCamara;
    QLabel* const lblDestino;
    QPlainTextEdit* const edtDestinos;
    QToolButton* const b_pesquisaDestino;
    QLabel* const lblDestinos;

    // The report's data sources (the line box's list among them), its template
    // ppRel and the run state its handlers read.
    ChamberReport& chamberReport() const { return *report_; }

    // ID_LINHA_PRODUCAO of the line the box shows; 0 when it shows none.
    double lineKey() const;

    void FormShow(QObject* Sender);
    void DBLookupComboBoxLinhaCloseUp(QObject* Sender);
    void btnCamaraClick(QObject* Sender);
    void b_pesquisaDestinoClick(QObject* Sender);
    void edtCamaraKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void edtDestinosKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void edtCamaraExit(QObject* Sender);
    void edtDestinosExit(QObject* Sender);
    void B_VisualizaClick(QObject* Sender) override;
    // The print button runs the same handler; B_VisualizaClick tells them apart by Sender.
    void B_ImprimeClick(QObject* Sender) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLineBox();
    void followLineBox(int index);
    // CODIGO_EMPRESA of the line list's current row; 0 when the list is empty.
    qint64 chosenLineCompany() const;
    // Runs the multiple-selection search over listSql and appends the codes
    // the user confirms to memo; exit then runs the memo's exit handling.
    void searchInto(const QString& listSql, QPlainTextEdit* memo, const std::function<void()>& exit);

    ChamberReport* const report_;
};

} // namespace vorda::camara
