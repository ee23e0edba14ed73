#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vorda::integration {

// How a value is written in the traceability service's JSON records.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One column of a data set and the JSON key that receives its value.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString nomeColunaDataSet, QString nomeColunaAPI, TJSONTipoCampo tipoDoCampoJSON);

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// Ordered (column name, entry) pairs owning their entries. Keys may repeat:
// " " marks an API key without a source column.
using FieldMap = std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>>;

// Built at load in this order, released at unload; nothing changes them.
extern std::unique_ptr<FieldMap> MapaLoteAbate;
extern std::unique_ptr<FieldMap> MapaNotaFiscal;
extern std::unique_ptr<FieldMap> MapaCarcaca;
extern std::unique_ptr<FieldMap> MapaCarcacaPesoLote;
extern std::unique_ptr<FieldMap> MapaCarcacaPeso;
extern std::unique_ptr<FieldMap> MapaCarcacaLote;
extern std::unique_ptr<FieldMap> MapaFornecedorLote;
extern std::unique_ptr<FieldMap> MapaLadoCarcaca;

} // namespace vorda::integration
