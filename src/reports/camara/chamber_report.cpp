#include "reports/camara/chamber_report.h"

#include "reports/camara/emission_setting.h"
#include "reports/camara/in_list_selection.h"
#include "session/global_library.h"
#include "session/helper_routines.h"
#include "session/module_settings.h"

namespace vorda::camara {

namespace {

QString footerCaption() {
    const QString configured = session::ModuleSettings::load().footerCaption();
    return configured.isEmpty() ? ChamberReport::kDefaultFooterCaption : configured;
}

} // namespace

// The spreadsheet of one run: the handlers fill it while it lasts.
class ChamberReport::SpreadsheetRun : public report::Report::SpreadsheetWriter {
public:
    SpreadsheetRun(ChamberReport& report, const QString& fileName)
        : report_(report), sheet_(fileName, report.spreadsheetParameters()) {
        report_.spreadsheet_ = &sheet_;
    }
    ~SpreadsheetRun() override { report_.spreadsheet_ = nullptr; }
    SpreadsheetRun(const SpreadsheetRun&) = delete;
    SpreadsheetRun& operator=(const SpreadsheetRun&) = delete;

    void finish() override { sheet_.finish(); }

private:
    ChamberReport& report_;
    ChamberSpreadsheet sheet_;
};

ChamberReport::ChamberReport(QObject* parent)
    : QObject(parent),
      sources_(new ReportDataSources(session::globalLibrary().DBXConnection(), this)),
      template_(declareReportTemplate(*sources_, footerCaption())) {
    setObjectName(QStringLiteral("ChamberReport"));
    connectHandlers();
    template_.ppRel->setSpreadsheetExport([this](const QString& fileName) {
        return std::make_unique<SpreadsheetRun>(*this, fileName);
    });
}

ChamberReport::~ChamberReport() = default;

void ChamberReport::connectHandlers() {
    template_.ppRel->setBeforePrint([this](report::ReportBody&) { ppRelBeforePrint(); });
    template_.ppHeaderBand2->setBeforePrint([this](report::Band&) { ppHeaderBand2BeforePrint(); });
    template_.ppGroupHeaderBand2->setBeforePrint([this](report::Band&) { ppGroupHeaderBand2BeforePrint(); });
    template_.ppDetailBand3->setBeforePrint([this](report::Band&) { ppDetailBand3BeforePrint(); });
    template_.ppDetailBand6->setBeforePrint([this](report::Band&) { ppDetailBand6BeforePrint(); });
    template_.ppSummaryBand4->setBeforePrint([this](report::Band&) { ppSummaryBand4BeforePrint(); });
    template_.ppSummaryBand5->setBeforePrint([this](report::Band&) { ppSummaryBand5BeforePrint(); });
}

void ChamberReport::readEmissionSetting(double codigoEmpresa) {
    ImprimiDataEmissao_ = camara::readEmissionSetting(codigoEmpresa);
}

void ChamberReport::CarregaFiltroProcedencia(const QStringList& destinationLines) {
    filtrarProcedencia_ = 0;
    listaProcedenciaFiltro_.clear();
    const DestinationFilter filter = writeDestinationCodes(destinationLines);
    filtrarProcedencia_ = filter.filtrarProcedencia;
    listaProcedenciaFiltro_ = filter.listaProcedenciaFiltro;
}

void ChamberReport::prepareRun(double lineKey, const QDate& slaughterDate, const QStringList& chamberLines,
                               const QStringList& destinationLines) {
    CarregaFiltroProcedencia(destinationLines);
    writeChamberCodes(chamberLines);
    lineKey_ = lineKey;
    slaughterDate_ = slaughterDate;
    sources_->openRelatorio(lineKey, slaughterDate, filtrarProcedencia_);
}

std::shared_ptr<report::Document> ChamberReport::generate() { return template_.ppRel->generate(); }

ChamberSpreadsheet::Parameters ChamberReport::spreadsheetParameters() const {
    data::ClientDataSet& rows = *sources_->cds_Relatorio;
    const auto first = [&rows](const QString& field) {
        const data::Field* found = rows.findField(field);
        return found && rows.recordCount() > 0 ? rows.valueAt(0, found->index()).toString() : QString();
    };
    return {.title = template_.ppRel->reportTitle(),
            .line = first(QStringLiteral("DESCRICAO_LINHA")),
            .slaughterDate = slaughterDate_,
            .chambers = first(QStringLiteral("DESCRICAOFILTROCAMARA")),
            .destinations = listaProcedenciaFiltro_,
            .user = first(QStringLiteral("USUARIO")),
            .emission = QDateTime::currentDateTime()};
}

void ChamberReport::ppRelBeforePrint() {
    chamberRowRead_ = -1;
    report::Image& logo = *template_.ppImage2;
    if (logo.visible() && logo.tag() == 0) {
        logo.setTag(1);
        try {
            logo.setPicture(session::GetLogoEmpresa().value_or(QImage()));
        } catch (const std::exception&) {
            // The logo is decoration: the report goes on without it.
        }
    }
    template_.pplblProcedencia->setCaption(listaProcedenciaFiltro_);
}

void ChamberReport::ppHeaderBand2BeforePrint() {
    template_.ppLabel40->setVisible(ImprimiDataEmissao_);
    template_.ppSystemVariable2->setVisible(ImprimiDataEmissao_);
}

// Reads a chamber row's lots and carcasses once per run. The header repeated
// on a continuation page shows the rows read for its chamber row, so the page
// agrees with the chamber's first page and a long chamber costs no more reads
// than a short one; a new chamber row (also a second history row of the same
// chamber) reads afresh.
void ChamberReport::ppGroupHeaderBand2BeforePrint() {
    const int row = sources_->cds_Relatorio->recNo();
    if (row == chamberRowRead_ && sources_->cds_lotes->active() && sources_->cds_classificado->active()) return;
    chamberRowRead_ = -1;
    sources_->openChamberData(filtrarProcedencia_);
    chamberRowRead_ = row;
    if (spreadsheet_) spreadsheet_->addLots(*sources_->cds_Relatorio, *sources_->cds_lotes);
}

// The detail band prints the chamber row's carcass list, as read for its header.
void ChamberReport::ppDetailBand3BeforePrint() {
    if (spreadsheet_) spreadsheet_->addChamberRow(*sources_->cds_Relatorio, *sources_->cds_classificado);
}

void ChamberReport::ppDetailBand6BeforePrint() {
    const bool graxaria = sources_->cds_classificado->fieldByName(QStringLiteral("GRAXARIA")).asInteger() == 1;
    template_.ppShape45->setFillColor(graxaria ? QColor(255, 0, 0) : QColor(Qt::white));
    template_.ppDBText4->setColor(graxaria ? QColor(Qt::white) : QColor(Qt::black));
}

void ChamberReport::ppSummaryBand4BeforePrint() {
    sources_->openResumo(lineKey_, slaughterDate_, filtrarProcedencia_);
    if (spreadsheet_) spreadsheet_->summaryRead(*sources_->cds_Resumo);
    // A day without summary rows prints no summary page at all.
    template_.ppSummaryBand4->setVisible(!sources_->cds_Resumo->isEmpty());
}

void ChamberReport::ppSummaryBand5BeforePrint() {
    sources_->openLegenda();
    if (spreadsheet_) spreadsheet_->legendRead(*sources_->cds_Legenda);
}

} // namespace vorda::camara
