#pragma once

#include "report/report.h"

#include <QString>

#include <memory>

namespace vorda::camara {

class ReportDataSources;

// The report's title, printed at the top of every page and carried by its files.
inline const QString kReportTitle = QStringLiteral("Mapeamento de Câmaras de Resfriamento");

// The template ppRel of the chill-chamber mapping report, and the bands and
// elements its handlers hook into or change while it prints.
struct ReportTemplate {
    std::unique_ptr<report::Report> ppRel;

    report::Band* ppHeaderBand2 = nullptr;
    report::Band* ppGroupHeaderBand2 = nullptr;
    report::Band* ppDetailBand3 = nullptr;
    report::Band* ppDetailBand6 = nullptr;
    report::Band* ppSummaryBand4 = nullptr;
    report::Band* ppSummaryBand5 = nullptr;

    report::Image* ppImage2 = nullptr;
    report::Text* pplblProcedencia = nullptr;
    report::Text* ppLabel40 = nullptr;
    report::SystemValue* ppSystemVariable2 = nullptr;
    report::Box* ppShape45 = nullptr;
    report::DataField* ppDBText4 = nullptr;
};

// Declares ppRel over the pipelines of `sources`: page set-up, bands, groups,
// subreports and every element with its font, alignment and box in
// millimetres. `footerCaption` is the product caption of the page footer.
ReportTemplate declareReportTemplate(const ReportDataSources& sources, const QString& footerCaption);

} // namespace vorda::camara
