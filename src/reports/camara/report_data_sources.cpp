#include "reports/camara/report_data_sources.h"

#include "data/connection.h"
#include "reports/camara/report_statements.h"

namespace vorda::camara {

namespace {

using data::ParamType;

void declareParams(data::Query& query, std::initializer_list<std::pair<const char*, ParamType>> params) {
    for (const auto& [name, type] : params) query.paramByName(QString::fromLatin1(name)).setDataType(type);
}

// Binds the three values that every slaughter query of the report takes.
void bindLineDateFilter(data::Query& query, double idLinhaProducao, const QDate& dataAbate, int filtrarProcedencia) {
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(idLinhaProducao);
    query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(dataAbate);
    query.paramByName(QStringLiteral("filtrarProcedencia")).setAsInteger(filtrarProcedencia);
}

} // namespace

DataSource::DataSource(const QString& name, data::ClientDataSet* dataSet, QObject* parent)
    : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
}

ReportDataSources::ReportDataSources(data::Connection* connection, QObject* parent)
    : QObject(parent),
      connection_(connection),
      Q_LinhaProducao(newQuery("Q_LinhaProducao", linhaProducaoLines())),
      dsp_LinhaProducao(newProvider("dsp_LinhaProducao", Q_LinhaProducao)),
      cds_LinhaProducao(newClientDataSet("cds_LinhaProducao", dsp_LinhaProducao)),
      ds_LinhaProducao(new DataSource(QStringLiteral("ds_LinhaProducao"), cds_LinhaProducao, this)),
      Q_Relatorio(newQuery("Q_Relatorio", relatorioLines())),
      dsp_Relatorio(newProvider("dsp_Relatorio", Q_Relatorio)),
      cds_Relatorio(newClientDataSet("cds_Relatorio", dsp_Relatorio)),
      DS_Relatorio(new DataSource(QStringLiteral("DS_Relatorio"), cds_Relatorio, this)),
      ppBDEPipeline1(newPipeline("ppBDEPipeline1", cds_Relatorio)),
      Q_Classificado(newQuery("Q_Classificado", classificadoLines())),
      dsp_classificado(newProvider("dsp_classificado", Q_Classificado)),
      cds_classificado(newClientDataSet("cds_classificado", dsp_classificado)),
      DS_Classificado(new DataSource(QStringLiteral("DS_Classificado"), cds_classificado, this)),
      ppBDEPipeline2(newPipeline("ppBDEPipeline2", cds_classificado)),
      Q_Lotes(newQuery("Q_Lotes", lotesLines())),
      Dsp_Lotes(newProvider("Dsp_Lotes", Q_Lotes)),
      cds_lotes(newClientDataSet("cds_lotes", Dsp_Lotes)),
      ds_lotes(new DataSource(QStringLiteral("ds_lotes"), cds_lotes, this)),
      ppBDEPipeline5(newPipeline("ppBDEPipeline5", cds_lotes)),
      Q_Resumo(newQuery("Q_Resumo", resumoLines())),
      dsp_resumo(newProvider("dsp_resumo", Q_Resumo)),
      cds_Resumo(newClientDataSet("cds_Resumo", dsp_resumo)),
      Ds_Resumo(new DataSource(QStringLiteral("Ds_Resumo"), cds_Resumo, this)),
      ppBDEPipeline4(newPipeline("ppBDEPipeline4", cds_Resumo)),
      Q_Legenda(newQuery("Q_Legenda", legendaLines())),
      dsp_Legenda(newProvider("dsp_Legenda", Q_Legenda)),
      cds_Legenda(newClientDataSet("cds_Legenda", dsp_Legenda)),
      DS_LEgenda(new DataSource(QStringLiteral("DS_LEgenda"), cds_Legenda, this)),
      ppBDEPipeline3(newPipeline("ppBDEPipeline3", cds_Legenda)) {
    declareParams(*Q_Relatorio, {{"ID_LINHA_PRODUCAO", ParamType::Float},
                                 {"DATA_ABATE", ParamType::Date},
                                 {"filtrarProcedencia", ParamType::Integer}});
    for (data::Query* perChamber : {Q_Classificado, Q_Lotes})
        declareParams(*perChamber, {{"ID_CAMARA", ParamType::Float},
                                    {"ID_LINHA_PRODUCAO", ParamType::Float},
                                    {"DATA_ABATE", ParamType::Date},
                                    {"filtrarProcedencia", ParamType::Integer}});
    declareParams(*Q_Resumo, {{"id_linha_producao", ParamType::Float},
                              {"data_abate", ParamType::Date},
                              {"FILTRARPROCEDENCIA", ParamType::Integer}});
}

data::Query* ReportDataSources::newQuery(const char* name, const QStringList& lines) {
    auto* query = new data::Query(connection_, this);
    query->setObjectName(QString::fromLatin1(name));
    query->setLines(lines);
    return query;
}

data::DataSetProvider* ReportDataSources::newProvider(const char* name, data::Query* query) {
    auto* provider = new data::DataSetProvider(this);
    provider->setObjectName(QString::fromLatin1(name));
    provider->setDataSet(query);
    return provider;
}

data::ClientDataSet* ReportDataSources::newClientDataSet(const char* name, data::DataSetProvider* provider) {
    auto* dataSet = new data::ClientDataSet(this);
    dataSet->setObjectName(QString::fromLatin1(name));
    dataSet->setProvider(provider);
    return dataSet;
}

report::Pipeline* ReportDataSources::newPipeline(const char* name, data::ClientDataSet* dataSet) {
    auto* pipeline = new report::Pipeline(QString::fromLatin1(name), this);
    pipeline->setDataSet(dataSet);
    return pipeline;
}

void ReportDataSources::openLinhaProducao() {
    cds_LinhaProducao->close();
    cds_LinhaProducao->open();
}

void ReportDataSources::openRelatorio(double idLinhaProducao, const QDate& dataAbate, int filtrarProcedencia) {
    cds_Relatorio->close();
    bindLineDateFilter(*Q_Relatorio, idLinhaProducao, dataAbate, filtrarProcedencia);
    cds_Relatorio->open();
}

void ReportDataSources::openChamberData(int filtrarProcedencia) {
    const double idCamara = cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asFloat();
    const double idLinha = cds_Relatorio->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
    const QDate dataAbate = cds_Relatorio->fieldByName(QStringLiteral("DATA_ABATE")).asDateTime().date();
    for (auto [dataSet, query] : {std::pair{cds_lotes, Q_Lotes}, std::pair{cds_classificado, Q_Classificado}}) {
        dataSet->close();
        query->paramByName(QStringLiteral("ID_CAMARA")).setAsFloat(idCamara);
        bindLineDateFilter(*query, idLinha, dataAbate, filtrarProcedencia);
        dataSet->open();
    }
}

void ReportDataSources::openResumo(double idLinhaProducao, const QDate& dataAbate, int filtrarProcedencia) {
    cds_Resumo->close();
    bindLineDateFilter(*Q_Resumo, idLinhaProducao, dataAbate, filtrarProcedencia);
    cds_Resumo->open();
}

void ReportDataSources::openLegenda() {
    cds_Legenda->close();
    cds_Legenda->open();
}

} // namespace vorda::camara
