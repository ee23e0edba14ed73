#include "integration/field_map.h"

#include <initializer_list>

namespace vorda::integration {

TDeDadosParaJSON::TDeDadosParaJSON(QString nomeColunaDataSet, QString nomeColunaAPI, TJSONTipoCampo tipoDoCampoJSON)
    : FNomeColunaDataSet(std::move(nomeColunaDataSet)),
      FNomeColunaAPI(std::move(nomeColunaAPI)),
      FTipoDoCampoJSON(tipoDoCampoJSON) {}

namespace {

struct Row {
    const char* column;
    const char* apiKey;
    TJSONTipoCampo type;
};

std::unique_ptr<FieldMap> build(std::initializer_list<Row> rows) {
    auto map = std::make_unique<FieldMap>();
    map->reserve(rows.size());
    for (const Row& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        map->emplace_back(column,
                          std::make_unique<TDeDadosParaJSON>(column, QString::fromLatin1(row.apiKey), row.type));
    }
    return map;
}

constexpr auto S = TJSONTipoCampo::tpString;
constexpr auto N = TJSONTipoCampo::tpNumeric;
constexpr auto I = TJSONTipoCampo::tpInteger;
constexpr auto D = TJSONTipoCampo::tpDate;

// No source column for this API key.
constexpr const char* kNone = " ";

} // namespace

// Built before any other static object of the module (priority 101) and in
// order of definition, which is the order they are listed in.
__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaLoteAbate = build({
    {"NUMERO_ORDEM_PRODUCAO", "nr_op", S},
    {"DATA_ABATE", "dt_abate", D},
    {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", S},
    {"PROPRIEDADE_RURAL", "faz_nome", S},
    {"NUMERO_CAR", "faz_num_car", S},
    {"INCRA", "faz_num_incra", S},
    {kNone, "faz_num_lar_lau", S},
    {kNone, "faz_num_licenca_ambiental", S},
    {kNone, "faz_num_licenca_operacao", S},
    {"NIRF", "faz_num_nirf", S},
    {kNone, "faz_num_sisbov", S},
    {"PROPRIEDADE_ENDERECO", "faz_endereco", S},
    {"PROPRIEDADE_CIDADE", "faz_cidade", S},
    {"PROPRIEDADE_ESTADO", "faz_estado", S},
    {"PROPRIEDADE_CEP", "faz_cep", S},
    {"ID_LOTE_ECOTRACE", "nr_lote_abate", S},
    {"SEQUENCIA", "nr_escala_abate", S},
    {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", S},
    {"CURRAIS", "nr_currais", S},
    {"SIGLA", "mercado", S},
    {"QUANTIDADE", "qtde", I},
    {"ESPECIE", "tipo_animal", S},
    {"GTAS", "gtas", S},
    {"NOME_PRODUTOR", "prod_nome_razaosocial", S},
    {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", S},
    {"INSCRICAO_PRODUTOR", "prod_num_ie", S},
    {"NUMERO_RG", "prod_rg", S},
    {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", S},
    {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", D},
    {"ENDERECO", "prod_endereco", S},
    {"CIDADE", "prod_cidade", S},
    {"UF", "prod_estado", S},
    {"CEP", "prod_cep", S},
    {"E_MAIL", "prod_email", S},
    {kNone, "dt_alteracao_escala", D},
    {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", S},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaNotaFiscal = build({
    {"CHAVE_ACESSO", "chave", S},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", S},
    {"SERIE", "serie", S},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaCarcaca = build({
    {"id_acabamento", "in_id_acabamento", I},
    {"id_conformacao", "in_id_conformacao", I},
    {"id_contusao", "in_flag_contusao", I},
    {"data_abate", "in_dt_abate", D},
    {"id_destino_abate", "in_id_destino_abate", I},
    {"id_destino_mercado", "in_id_destino_mercado", N},
    {"st_genero_animal", "in_st_genero_animal", S},
    {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", S},
    {"id_escala_abate", "in_nr_escala_abate", I},
    {"id_empresa_abate", "in_id_empresa_abate", S},
    {"st_forn_ie", "in_st_forn_ie", S},
    {"id_status_integracao", "in_id_status_integracao", I},
    {"nr_banda", "in_nr_banda", I},
    {"id_maturidade", "in_id_maturidade", I},
    {"nr_lote_abate", "in_nr_lote_abate", S},
    {"id_raca", "in_id_raca", I},
    {"nr_sequencial", "in_nr_sequencial", I},
    {"nr_sequencial_final", "in_nr_sequencial_final", I},
    {"st_sisbov", "in_st_sisbov", S},
    {"st_chip", "in_st_chip", S},
    {"peso", "in_peso", N},
    {"in_dif", "in_dif", S},
    {"cod_barra_ind", "in_cod_barra_ind", S},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaCarcacaPesoLote = build({
    {"DATA_ABATE", "in_dt_abate", D},
    {"SEQUENCIA", "in_nr_sequencial", I},
    {"CARCACA", "in_nr_banda", I},
    {"PESO", "in_peso", N},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", S},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaCarcacaPeso = build({
    {"DATA_ABATE", "in_dt_abate", D},
    {"SEQUENCIA", "in_nr_sequencial", I},
    {"CARCACA", "in_nr_banda", I},
    {"PESO", "in_peso", N},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaCarcacaLote = build({
    {"DATA_ABATE", "in_dt_abate", D},
    {"SEQUENCIA", "in_nr_sequencial", I},
    {"CARCACA", "in_nr_banda", I},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", S},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaFornecedorLote = build({
    {"data_abate", "v_dt_abate", D},
    {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", S},
    {"st_forn_ie", "v_forn_ie", S},
    {"forn_nfs", "v_forn_nfes", S},
    {"nr_lote_abate", "v_nr_lote_abate", S},
    {"nr_sequencial", "v_nr_sequencial", I},
    {"nr_sequencial_final", "v_nr_sequencial_final", I},
    {"id_escala_abate", "v_nr_escala_abate", I},
});

__attribute__((init_priority(101))) std::unique_ptr<FieldMap> MapaLadoCarcaca = build({
    {"dt_abate", "in_dt_abate", D},
    {"nr_sequencial", "in_nr_sequencial", I},
    {"nr_lote_abate", "in_nr_lote_abate", S},
    {"nr_lado", "in_nr_lado", I},
});

} // namespace vorda::integration
