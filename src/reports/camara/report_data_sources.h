#pragma once

#include "data/client_data_set.h"
#include "data/statement.h"
#include "report/layout/pipeline.h"

#include <QDate>
#include <QObject>
#include <QStringList>

namespace vorda::data {
class Connection;
}

namespace vorda::camara {

// What a data-bound control or a pipeline names to reach a client data set.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, data::ClientDataSet* dataSet, QObject* parent);
    data::ClientDataSet* dataSet() const { return dataSet_; }

private:
    data::ClientDataSet* dataSet_;
};

// The six chains of the chill-chamber report: query -> provider -> client
// data set -> data source, and for the five report queries a pipeline. The
// open operations close the client data set, bind the query's parameters and
// open it again, so every run reads the values of that moment.
class ReportDataSources : public QObject {
    Q_OBJECT
public:
    ReportDataSources(data::Connection* connection, QObject* parent = nullptr);

    // The production lines of the companies the user may work with.
    void openLinhaProducao();
    // The chamber rows of one line and date.
    void openRelatorio(double idLinhaProducao, const QDate& dataAbate, int filtrarProcedencia);
    // The lots, then the carcasses, of the chamber row cds_Relatorio stands on;
    // the date is that row's lot date.
    void openChamberData(int filtrarProcedencia);
    // The day summary of the line and date chosen for the run.
    void openResumo(double idLinhaProducao, const QDate& dataAbate, int filtrarProcedencia);
    void openLegenda();

private:
    data::Query* newQuery(const char* name, const QStringList& lines);
    data::DataSetProvider* newProvider(const char* name, data::Query* query);
    data::ClientDataSet* newClientDataSet(const char* name, data::DataSetProvider* provider);
    report::Pipeline* newPipeline(const char* name, data::ClientDataSet* dataSet);

    data::Connection* const connection_;

public:
    data::Query* const Q_LinhaProducao;
    data::DataSetProvider* const dsp_LinhaProducao;
    data::ClientDataSet* const cds_LinhaProducao;
    DataSource* const ds_LinhaProducao;

    data::Query* const Q_Relatorio;
    data::DataSetProvider* const dsp_Relatorio;
    data::ClientDataSet* const cds_Relatorio;
    DataSource* const DS_Relatorio;
    report::Pipeline* const ppBDEPipeline1;

    data::Query* const Q_Classificado;
    data::DataSetProvider* const dsp_classificado;
    data::ClientDataSet* const cds_classificado;
    DataSource* const DS_Classificado;
    report::Pipeline* const ppBDEPipeline2;

    data::Query* const Q_Lotes;
    data::DataSetProvider* const Dsp_Lotes;
    data::ClientDataSet* const cds_lotes;
    DataSource* const ds_lotes;
    report::Pipeline* const ppBDEPipeline5;

    data::Query* const Q_Resumo;
    data::DataSetProvider* const dsp_resumo;
    data::ClientDataSet* const cds_Resumo;
    DataSource* const Ds_Resumo;
    report::Pipeline* const ppBDEPipeline4;

    data::Query* const Q_Legenda;
    data::DataSetProvider* const dsp_Legenda;
    data::ClientDataSet* const cds_Legenda;
    DataSource* const DS_LEgenda;
    report::Pipeline* const ppBDEPipeline3;
};

} // namespace vorda::camara
