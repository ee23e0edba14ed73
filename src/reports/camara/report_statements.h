#pragma once

#include <QStringList>

// The statement texts of the chill-chamber report and its parameter window,
// line by line, exactly as they are sent to the database. The window's
// queries and the statement tests read them from here.
namespace vorda::camara {

// Q_LinhaProducao: no parameters.
QStringList linhaProducaoLines();
// Q_Relatorio: ID_LINHA_PRODUCAO (float), DATA_ABATE (date), filtrarProcedencia (integer).
QStringList relatorioLines();
// Q_Classificado and Q_Lotes: ID_CAMARA, ID_LINHA_PRODUCAO (float), DATA_ABATE (date),
// filtrarProcedencia (integer).
QStringList classificadoLines();
QStringList lotesLines();
// Q_Resumo: id_linha_producao (float), data_abate (date), FILTRARPROCEDENCIA (integer).
QStringList resumoLines();
// Q_Legenda: no parameters.
QStringList legendaLines();

// The company's emission-date setting: CODIGO_EMPRESA (number).
QStringList emissaoLines();

// List texts of the chamber and destination searches, each a single line
// (the search dialog wraps them). The chamber list offers the active chill
// chambers of the company that are not yet in IN-list key 1; the destination
// list the destinations of type 'P' not yet in key 3.
QStringList camaraSearchLines(qint64 companyCode);
QStringList destinoSearchLines();

} // namespace vorda::camara
