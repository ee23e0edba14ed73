#include "reports/camara/report_template.h"

#include "reports/camara/report_data_sources.h"

namespace vorda::camara {

namespace {

using report::Alignment;
using report::Band;
using report::Box;
using report::Calculation;
using report::DataField;
using report::Line;
using report::Pipeline;
using report::ReportBody;
using report::SubReport;
using report::SystemValue;
using report::Text;

const QColor kSilver(192, 192, 192);
const QColor kNoFill;  // invalid: transparent

struct Rect {
    double left, top, width, height;
};

struct Style {
    double size;
    bool bold = false;
    Alignment alignment = Alignment::Left;
};
const Style k7{7};
const Style k7Right{7, false, Alignment::Right};
const Style k7Centre{7, false, Alignment::Center};
const Style k8{8};
const Style k8Right{8, false, Alignment::Right};
const Style k8Centre{8, false, Alignment::Center};
const Style k8Bold{8, true};
const Style k8BoldRight{8, true, Alignment::Right};

template <class T>
T& place(Band& band, const char* name, const Rect& r) {
    T& element = band.add<T>(QString::fromLatin1(name));
    element.setGeometry(r.left, r.top, r.width, r.height);
    return element;
}

template <class T>
T& styled(T& element, const Style& style) {
    element.setFontSize(style.size);
    element.setBold(style.bold);
    element.setAlignment(style.alignment);
    return element;
}

Box& box(Band& band, const char* name, const Rect& r, const QColor& fill, bool outlined = true, bool fullHeight = false) {
    Box& b = place<Box>(band, name, r);
    b.setFilled(fill.isValid());
    if (fill.isValid()) b.setFillColor(fill);
    b.setOutlined(outlined);
    b.setParentHeight(fullHeight);
    return b;
}

Box& column(Band& band, const char* name, const Rect& r, const QColor& fill) { return box(band, name, r, fill, true, true); }

Text& text(Band& band, const char* name, const QString& caption, const Style& style, const Rect& r) {
    Text& t = styled(place<Text>(band, name, r), style);
    t.setCaption(caption);
    return t;
}

DataField& field(Band& band, const char* name, Pipeline* pipeline, const char* fieldName, const Style& style,
                 const Rect& r) {
    DataField& f = styled(place<DataField>(band, name, r), style);
    f.setData(pipeline, QString::fromLatin1(fieldName));
    return f;
}

Calculation& calculation(Band& band, const char* name, Calculation::Kind kind, Pipeline* pipeline,
                         const char* fieldName, const Style& style, const Rect& r) {
    Calculation& c = styled(place<Calculation>(band, name, r), style);
    c.setKind(kind);
    c.setData(pipeline, QString::fromLatin1(fieldName));
    return c;
}

// A 0.75 pt rule along one edge of its box; vertical ones run the band's full height.
Line& rule(Band& band, const char* name, Line::Position position, const Rect& r) {
    Line& l = place<Line>(band, name, r);
    l.setPosition(position);
    l.setWeight(0.75);
    l.setParentHeight(position == Line::Position::Left);
    return l;
}

void size(Band& band, const char* name, double height, bool grows = false) {
    band.setObjectName(QString::fromLatin1(name));
    band.setHeight(height);
    band.setGrowsWithContent(grows);
}

report::ChildReport& child(SubReport& sub, const char* name, Pipeline* pipeline) {
    report::ChildReport& body = sub.report();
    body.setObjectName(QString::fromLatin1(name));
    body.setDataPipeline(pipeline);
    return body;
}

void declarePageHeader(ReportTemplate& t, Band& band, Pipeline* chambers) {
    size(band, "ppHeaderBand2", 36.777, true);
    box(band, "ppShape9", {0.265, 15.610, 195.792, 20.902}, Qt::white);
    box(band, "ppShape10", {187.061, 29.369, 8.731, 6.615}, kSilver, false);
    text(band, "ppLabel11", kReportTitle, {14, true},
         {88.900, 8.731, 104.511, 5.821});
    t.ppImage2 = &place<report::Image>(band, "ppImage2", {0.529, 0.000, 40.746, 15.346});
    t.ppImage2->setStretch(true);
    t.ppImage2->setKeepAspect(false);
    t.ppImage2->setCenter(true);
    text(band, "ppLabel13", QStringLiteral("Linha Produção:"), k8BoldRight, {2.381, 17.198, 24.342, 3.440});
    text(band, "ppLabel14", QStringLiteral("Data do Abate:"), k8BoldRight, {3.440, 20.902, 23.283, 3.440});
    field(band, "ppDBText5", chambers, "DESCRICAO_LINHA", k8, {27.516, 17.198, 108.479, 3.175});
    field(band, "ppDBText8", chambers, "DATA_ABATE", k8, {27.516, 20.902, 42.069, 3.175})
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    field(band, "ppDBText18", chambers, "SIF", k8Right, {78.846, 32.015, 106.892, 3.175});
    text(band, "ppLabel22", QStringLiteral("R08"), {11, true, Alignment::Right}, {187.590, 30.427, 7.112, 4.657});
    text(band, "ppLabel3", QStringLiteral("Câmara:"), k8BoldRight, {14.023, 24.606, 12.700, 3.387});
    field(band, "pplblCamara", chambers, "DESCRICAOFILTROCAMARA", k8, {27.517, 24.606, 159.015, 3.175});
    text(band, "ppLabel4", QStringLiteral("Procedência:"), k8BoldRight, {5.821, 28.310, 20.902, 3.387});
    t.pplblProcedencia = &text(band, "pplblProcedencia", QString(), k8, {27.517, 28.310, 49.213, 3.175});
}

void declareLots(SubReport& sub, Pipeline* lots) {
    report::ChildReport& body = child(sub, "ppChildReport1", lots);
    body.setColumns({3.810, 8.842, 13.874, 18.905, 23.937, 28.969, 34.001, 39.032}, 5.033,
                    ReportBody::ColumnOrder::AcrossThenDown);
    size(body.title(), "ppHeaderBand1", 0);
    size(body.columnHeader(), "ppColumnHeaderBand2", 0);
    size(body.columnFooter(), "ppColumnFooterBand2", 0);
    size(body.summary(), "ppFooterBand1", 0);
    Band& detail = body.detail();
    size(detail, "ppDetailBand1", 3.969);
    field(detail, "ppDBText3", lots, "LOTE", k7Right, {0.794, 0.265, 3.175, 3.429}).setBlankWhenZero(true);
}

void declareChamberHeader(ReportTemplate& t, Band& band, Pipeline* chambers, Pipeline* carcasses, Pipeline* lots) {
    size(band, "ppGroupHeaderBand2", 17.463, true);
    t.ppGroupHeaderBand2 = &band;
    box(band, "ppShape11", {0.265, 0.000, 195.792, 5.556}, kSilver, false);
    box(band, "ppShape15", {161.132, 0.000, 34.925, 5.556}, Qt::black, false);
    box(band, "ppShape14", {0.265, 0.000, 196.057, 17.463}, kNoFill, true, true);
    text(band, "ppLabel24", QStringLiteral("Câmara:"), k8BoldRight, {3.440, 1.058, 11.377, 3.440});
    text(band, "ppLabel26", QStringLiteral("Data Fechamento:"), k8BoldRight, {2.117, 6.350, 26.194, 3.440});
    field(band, "ppDBText19", chambers, "DESC_MATURACAO", {8, true, Alignment::Center}, {162.190, 1.058, 32.279, 3.429})
        .setColor(Qt::white);
    field(band, "ppDBText20", chambers, "CAMARA", k8Bold, {15.610, 1.058, 88.106, 3.440});
    field(band, "ppDBText22", chambers, "DATA_FECHAMENTO_CAMARA", k8Bold, {29.898, 6.350, 74.348, 3.440})
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy h:nn:ss "));
    text(band, "ppLabel18", QStringLiteral("Número de Carcaças na Câmara:"), k8Bold, {111.919, 6.350, 47.361, 3.440});
    field(band, "ppDBText17", carcasses, "TOTAL_CAMARA", k8Right, {161.132, 6.350, 14.288, 3.429})
        .setBlankWhenZero(true);
    text(band, "ppLabel19", QStringLiteral("Identificação dos Lotes:"), k8Bold, {111.919, 10.319, 33.867, 3.440});
    declareLots(place<SubReport>(band, "ppSubReport1", {146.315, 10.054, 48.683, 3.969}), lots);
}

void declareCarcasses(ReportTemplate& t, SubReport& sub, Pipeline* carcasses) {
    report::ChildReport& body = child(sub, "ppChildReport4", carcasses);
    body.setColumns({0.000, 100.000}, 96.000, ReportBody::ColumnOrder::DownThenAcross);
    size(body.title(), "ppTitleBand3", 0);
    size(body.summary(), "ppSummaryBand3", 0);

    Band& header = body.columnHeader();
    size(header, "ppColumnHeaderBand1", 8.202);
    column(header, "ppShape33", {53.446, 0.000, 42.863, 8.202}, Qt::white);
    column(header, "ppShape32", {27.781, 0.000, 25.929, 8.202}, Qt::white);
    column(header, "ppShape24", {18.785, 0.000, 9.260, 8.202}, Qt::white);
    column(header, "ppShape17", {8.731, 0.000, 10.319, 8.202}, Qt::white);
    column(header, "ppShape16", {0.265, 0.000, 8.731, 8.202}, Qt::white);
    text(header, "ppLabel27", QStringLiteral("Lote"), k7Right, {2.646, 3.175, 4.763, 2.910});
    text(header, "ppLabel28", QStringLiteral("Seq."), k7Right, {11.377, 3.175, 6.615, 2.910});
    text(header, "ppLabel29", QStringLiteral("Clas."), k7Right, {20.373, 3.175, 6.085, 2.910});
    text(header, "ppLabel32", QStringLiteral("SISBOV"), {7, true, Alignment::Center}, {36.248, 3.175, 9.260, 2.910});
    text(header, "ppLabel33", QStringLiteral("Conforme Para"), k7Centre, {62.971, 3.704, 22.225, 2.381});

    Band& detail = body.detail();
    size(detail, "ppDetailBand6", 3.175);
    t.ppDetailBand6 = &detail;
    t.ppShape45 = &column(detail, "ppShape45", {53.446, 0.000, 42.863, 3.175}, Qt::white);
    column(detail, "ppShape49", {27.781, 0.000, 25.929, 3.175}, Qt::white);
    column(detail, "ppShape48", {18.785, 0.000, 9.260, 3.175}, Qt::white);
    column(detail, "ppShape47", {8.731, 0.000, 10.319, 3.175}, Qt::white);
    column(detail, "ppShape46", {0.265, 0.000, 8.731, 3.175}, Qt::white);
    field(detail, "ppDBText23", carcasses, "SEQ_LOTE", k7Right, {1.323, 0.000, 6.085, 2.910});
    field(detail, "ppDBText25", carcasses, "SEQUENCIA_ABATE", k7Right, {9.790, 0.000, 8.467, 2.910});
    field(detail, "ppDBText28", carcasses, "CLASSIFICACAO", k7Right, {20.373, 0.000, 6.085, 2.910});
    field(detail, "ppDBText29", carcasses, "NUMERO_DIA", k7Centre, {29.104, 0.000, 23.283, 2.910});
    t.ppDBText4 = &field(detail, "ppDBText4", carcasses, "STATUS", k7Centre, {53.975, 0.000, 41.804, 2.910});

    size(body.columnFooter(), "ppColumnFooterBand1", 0);

    report::Group& lot = body.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("SEQ_LOTE"));
    lot.setKeepTogether(true);
    size(lot.header(), "ppGroupHeaderBand1", 0);
    Band& footer = lot.footer();
    size(footer, "ppGroupFooterBand1", 3.175);
    box(footer, "ppShape5", {0.265, 0.000, 96.000, 3.175}, Qt::white);
    Calculation& lotCount = calculation(footer, "ppDBCalc1", Calculation::Kind::Count, carcasses, "SEQUENCIA_ABATE",
                                        k7Right, {11.113, 0.000, 7.144, 2.910});
    lotCount.setDisplayFormat(QStringLiteral("#,0;-#,0"));
    lotCount.setResetGroup(&lot);
    text(footer, "ppLabel5", QStringLiteral("TOTAL:"), k7, {1.323, 0.000, 8.467, 2.910});
}

void declarePageFooter(ReportTemplate& t, Band& band, Pipeline* chambers, const QString& footerCaption) {
    size(band, "ppFooterBand2", 7.938);
    // The caption may come from the settings: cut at its box, it never runs
    // past the page's printable margin.
    text(band, "ppLabel34", footerCaption, k8Right, {1.058, 0.794, 39.201, 3.260}).setCutAtBox(true);
    text(band, "ppLabel37", QStringLiteral("Usuário:"), k8Right, {57.679, 0.794, 10.541, 3.260});
    field(band, "ppDBText31", chambers, "USUARIO", k8, {69.056, 0.794, 47.890, 3.175});
    t.ppLabel40 = &text(band, "ppLabel40", QStringLiteral("Emissão:"), k8, {122.238, 0.794, 11.769, 3.260});
    t.ppSystemVariable2 = &styled(place<SystemValue>(band, "ppSystemVariable2", {134.673, 0.794, 25.950, 3.260}), k8);
    t.ppSystemVariable2->setKind(SystemValue::Kind::PrintDateTime);
    styled(place<SystemValue>(band, "ppSystemVariable4", {169.334, 0.794, 11.176, 3.260}), k8)
        .setKind(SystemValue::Kind::PageNumberOfCount);
    rule(band, "ppLine21", Line::Position::Top, {0.000, 0.000, 197.300, 0.265});
}

void declareLegend(SubReport& sub, Pipeline* legend) {
    report::ChildReport& body = child(sub, "ppChildReport6", legend);
    size(body.columnHeader(), "ppColumnHeaderBand6", 0);
    size(body.columnFooter(), "ppColumnFooterBand6", 0);

    Band& title = body.title();
    size(title, "ppTitleBand4", 6.350);
    box(title, "ppShape42", {0.265, 1.058, 107.156, 5.292}, kNoFill);
    box(title, "ppShape43", {0.265, 1.058, 107.156, 5.292}, kSilver);
    text(title, "ppLabel46", QStringLiteral("Legenda"), {9, true, Alignment::Right}, {2.117, 1.852, 13.123, 3.810});

    Band& detail = body.detail();
    size(detail, "ppDetailBand8", 3.969);
    field(detail, "ppDBText36", legend, "DESCRICAO", k8, {2.117, 0.265, 103.188, 3.175});
    rule(detail, "ppLine13", Line::Position::Left, {0.265, 0.000, 0.265, 3.969});
    rule(detail, "ppLine14", Line::Position::Left, {107.156, 0.000, 0.265, 3.969});

    Band& closing = body.summary();
    size(closing, "ppSummaryBand1", 0.794);
    rule(closing, "ppLine1", Line::Position::Top, {0.265, 0.000, 107.156, 0.794});
}

void declareSummaryTable(ReportTemplate& t, SubReport& sub, Pipeline* summary, Pipeline* legend) {
    report::ChildReport& body = child(sub, "ppChildReport5", summary);
    size(body.columnHeader(), "ppColumnHeaderBand5", 0);
    size(body.columnFooter(), "ppColumnFooterBand5", 0);

    Band& title = body.title();
    size(title, "ppTitleBand1", 8.467);
    column(title, "ppShape37", {159.544, 0.000, 38.100, 8.467}, kSilver);
    column(title, "ppShape36", {124.090, 0.000, 35.720, 8.467}, kSilver);
    column(title, "ppShape35", {112.184, 0.000, 12.172, 8.467}, kSilver);
    column(title, "ppShape34", {0.265, 0.000, 55.033, 8.467}, kSilver);
    text(title, "ppLabel41", QStringLiteral("Câmara"), k8Bold, {2.646, 2.646, 14.023, 3.440});
    text(title, "ppLabel42", QStringLiteral("Total"), k8BoldRight, {116.152, 2.646, 6.615, 3.440});
    text(title, "ppLabel43", QStringLiteral("Desclassificadas Abate"), k8Bold, {125.148, 2.646, 33.338, 3.440});
    text(title, "ppLabel44", QStringLiteral("Habilitadas p/ Exportação"), k8Bold, {160.602, 2.646, 35.454, 3.440});
    column(title, "ppShape2", {55.032, 0.000, 23.020, 8.467}, kSilver);
    text(title, "ppLabel2", QStringLiteral("Classificação"), k8Bold, {57.150, 2.646, 19.315, 3.440});
    column(title, "ppShape3", {77.788, 0.000, 34.661, 8.467}, kSilver);
    text(title, "ppLabel1", QStringLiteral("Conforme Para"), {8, true, Alignment::Center}, {79.375, 2.646, 21.431, 3.440});

    Band& detail = body.detail();
    size(detail, "ppDetailBand7", 4.498);
    rule(detail, "ppLine22", Line::Position::Left, {0.265, 0.000, 0.265, 4.498});
    rule(detail, "ppLine23", Line::Position::Left, {55.032, 0.000, 23.020, 4.498});
    rule(detail, "ppLine24", Line::Position::Left, {124.090, 0.000, 0.529, 4.498});
    rule(detail, "ppLine25", Line::Position::Left, {159.544, 0.000, 0.529, 4.498});
    rule(detail, "ppLine26", Line::Position::Left, {197.300, 0.000, 0.529, 4.498});
    field(detail, "ppDBText32", summary, "CAMARA", k8, {2.646, 0.529, 50.006, 3.429});
    field(detail, "ppDBText33", summary, "TOTAL_CAMARA", k8Right, {112.448, 0.529, 10.319, 3.440});
    field(detail, "ppDBText34", summary, "DESCLASSIFICADOS", k8Right, {132.821, 0.529, 25.665, 3.440});
    field(detail, "ppDBText35", summary, "CLASSIFICADOS", k8Right, {170.392, 0.529, 25.665, 3.440});
    field(detail, "ppDBText2", summary, "CLASSIFICACAO_RASTREABILIDADE", k8Centre, {56.092, 0.794, 20.638, 3.175});
    rule(detail, "ppLine2", Line::Position::Left, {112.184, 0.000, 0.265, 4.498});
    rule(detail, "ppLine3", Line::Position::Left, {77.788, 0.000, 0.265, 4.498});
    field(detail, "ppDBText1", summary, "STATUS", k8, {79.111, 0.529, 32.279, 3.440});

    Band& closing = body.summary();
    size(closing, "ppSummaryBand5", 14.023, true);
    t.ppSummaryBand5 = &closing;
    box(closing, "ppShape41", {159.544, 0.000, 38.100, 5.556}, Qt::white);
    box(closing, "ppShape40", {124.090, 0.000, 35.720, 5.556}, Qt::white);
    box(closing, "ppShape39", {112.184, 0.000, 12.171, 5.556}, Qt::white);
    box(closing, "ppShape38", {0.265, 0.000, 55.033, 5.556}, Qt::white);
    text(closing, "ppLabel45", QStringLiteral("Total"), k8BoldRight, {2.646, 1.058, 6.615, 3.440});
    calculation(closing, "ppDBCalc4", Calculation::Kind::Sum, summary, "TOTAL_CAMARA", k8Right,
                {112.184, 1.058, 10.583, 3.175});
    calculation(closing, "ppDBCalc5", Calculation::Kind::Sum, summary, "DESCLASSIFICADOS", k8Right,
                {132.821, 1.058, 25.665, 3.175});
    SubReport& legendReport = place<SubReport>(closing, "ppSubReport6", {0.000, 8.996, 197.300, 5.027});
    legendReport.setKeepTogether(true);
    declareLegend(legendReport, legend);
    calculation(closing, "ppDBCalc6", Calculation::Kind::Sum, summary, "CLASSIFICADOS", k8Right,
                {170.392, 1.058, 25.665, 3.175});
    box(closing, "ppShape1", {55.032, 0.000, 23.020, 5.556}, Qt::white);
    box(closing, "ppShape4", {77.788, 0.000, 34.661, 5.556}, Qt::white);
}

} // namespace

ReportTemplate declareReportTemplate(const ReportDataSources& sources, const QString& footerCaption) {
    ReportTemplate t;
    t.ppRel = std::make_unique<report::Report>(QStringLiteral("ppRel"));
    report::Report& rel = *t.ppRel;
    rel.pageSetup().paper = QSizeF(210.0, 297.0);
    rel.pageSetup().orientation = report::PageSetup::Orientation::Portrait;
    rel.pageSetup().margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    rel.setDocumentName(QStringLiteral("Report"));
    rel.setReportTitle(kReportTitle);
    rel.setDataPipeline(sources.ppBDEPipeline1);
    size(rel.title(), "ppTitleBand2", 0);
    size(rel.columnHeader(), "ppColumnHeaderBand3", 0);
    size(rel.columnFooter(), "ppColumnFooterBand3", 0);

    t.ppHeaderBand2 = &rel.header();
    declarePageHeader(t, rel.header(), sources.ppBDEPipeline1);

    report::Group& chamber = rel.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("NUMERO_CAMARA"));
    chamber.setNewPage(true);
    chamber.setReprintHeaderOnNewPage(true);
    // The preview's outline names the chamber as its header does, not by its bare number.
    chamber.setOutlineCaption([](const report::Pipeline& pipeline, int row) {
        return QStringLiteral("Câmara ") + pipeline.valueAt(row, QStringLiteral("CAMARA")).toString();
    });
    declareChamberHeader(t, chamber.header(), sources.ppBDEPipeline1, sources.ppBDEPipeline2, sources.ppBDEPipeline5);
    size(chamber.footer(), "ppGroupFooterBand2", 0);
    chamber.footer().setVisible(false);

    Band& detail = rel.detail();
    size(detail, "ppDetailBand3", 5.027, true);
    t.ppDetailBand3 = &detail;
    declareCarcasses(t, place<SubReport>(detail, "ppSubReport4", {0.000, 0.000, 197.300, 5.027}),
                     sources.ppBDEPipeline2);

    declarePageFooter(t, rel.footer(), sources.ppBDEPipeline1, footerCaption);

    Band& summary = rel.summary();
    size(summary, "ppSummaryBand4", 11.377, true);
    summary.setNewPage(true);
    t.ppSummaryBand4 = &summary;
    SubReport& table = place<SubReport>(summary, "ppSubReport5", {0.000, 3.175, 197.300, 5.027});
    table.setKeepTogether(true);
    declareSummaryTable(t, table, sources.ppBDEPipeline4, sources.ppBDEPipeline3);
    return t;
}

} // namespace vorda::camara
