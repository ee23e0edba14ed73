#pragma once

#include "report/layout/document.h"
#include "reports/camara/chamber_spreadsheet.h"
#include "reports/camara/report_data_sources.h"
#include "reports/camara/report_template.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <memory>

namespace vorda::camara {

// The chill-chamber mapping report as the report window and the headless
// command both run it: its data chains, its template ppRel with the band
// handlers, the three state fields the handlers read, and the preparation of
// a run. All database work goes through Global_Library's connection.
//
// A run:  readEmissionSetting(company of the chosen line);
//         prepareRun(line, date, chamber lines, destination lines);
//         then ppRel() to the preview, the printer or a file (PDF, archive,
//         spreadsheet), or generate() for pages.
class ChamberReport : public QObject {
    Q_OBJECT
public:
    // The footer caption when the module settings give none.
    static inline const QString kDefaultFooterCaption = QStringLiteral("Gestão de Frigoríficos");

    explicit ChamberReport(QObject* parent = nullptr);
    ~ChamberReport() override;

    ReportDataSources& dataSources() { return *sources_; }
    report::Report& ppRel() { return *template_.ppRel; }
    const ReportTemplate& reportTemplate() const { return template_; }

    bool ImprimiDataEmissao() const { return ImprimiDataEmissao_; }
    void setImprimiDataEmissao(bool value) { ImprimiDataEmissao_ = value; }
    qint16 filtrarProcedencia() const { return filtrarProcedencia_; }
    const QString& listaProcedenciaFiltro() const { return listaProcedenciaFiltro_; }

    // Sets ImprimiDataEmissao from the company's emission-date setting.
    void readEmissionSetting(double codigoEmpresa);

    // Rewrites IN-list key 3 from the destination lines and sets
    // filtrarProcedencia and listaProcedenciaFiltro from them.
    void CarregaFiltroProcedencia(const QStringList& destinationLines);

    // Everything before the report is produced: the destination filter, key 1
    // from the chamber lines, and the chamber rows of the line and date. The
    // line and date are kept for the day summary. A bad chamber line stops it
    // with the conversion error before any data set is opened.
    void prepareRun(double lineKey, const QDate& slaughterDate, const QStringList& chamberLines,
                    const QStringList& destinationLines);

    // Produces the pages of ppRel as prepared.
    std::shared_ptr<report::Document> generate();
    // What the spreadsheet of a run prints at its top: the run as prepared.
    ChamberSpreadsheet::Parameters spreadsheetParameters() const;

    // Band handlers of ppRel.
    void ppRelBeforePrint();
    void ppHeaderBand2BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppDetailBand3BeforePrint();
    void ppDetailBand6BeforePrint();
    void ppSummaryBand4BeforePrint();
    void ppSummaryBand5BeforePrint();

private:
    class SpreadsheetRun;
    void connectHandlers();

    ReportDataSources* sources_;
    ReportTemplate template_;

    bool ImprimiDataEmissao_ = false;
    qint16 filtrarProcedencia_ = 0;
    QString listaProcedenciaFiltro_;
    double lineKey_ = 0;
    QDate slaughterDate_;
    // The chamber row of cds_Relatorio whose lots and carcasses were read in
    // this run (-1 before the first): a continuation page reprints from them.
    int chamberRowRead_ = -1;
    // The spreadsheet a run fills, while a spreadsheet run lasts.
    ChamberSpreadsheet* spreadsheet_ = nullptr;
};

} // namespace vorda::camara
