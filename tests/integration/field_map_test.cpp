#include "integration/field_map.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace vorda::integration {
namespace {

struct MapCount {
    const char* name;
    const std::unique_ptr<FieldMap>& map;
    std::size_t entries;
};

TEST(FieldMaps, HoldEightySevenDistinctEntriesKeyedByTheirColumn) {
    const MapCount maps[] = {
        {"MapaLoteAbate", MapaLoteAbate, 36},         {"MapaNotaFiscal", MapaNotaFiscal, 3},
        {"MapaCarcaca", MapaCarcaca, 23},             {"MapaCarcacaPesoLote", MapaCarcacaPesoLote, 5},
        {"MapaCarcacaPeso", MapaCarcacaPeso, 4},      {"MapaCarcacaLote", MapaCarcacaLote, 4},
        {"MapaFornecedorLote", MapaFornecedorLote, 8}, {"MapaLadoCarcaca", MapaLadoCarcaca, 4},
    };
    std::set<const TDeDadosParaJSON*> entries;
    for (const auto& m : maps) {
        ASSERT_TRUE(m.map) << m.name;
        EXPECT_EQ(m.map->size(), m.entries) << m.name;
        for (const auto& [key, entry] : *m.map) {
            EXPECT_EQ(key, entry->NomeColunaDataSet()) << m.name;
            entries.insert(entry.get());
        }
    }
    EXPECT_EQ(entries.size(), 87u);
}

struct Expected {
    const char* map;
    const char* column;
    const char* apiKey;
    TJSONTipoCampo type;
};

// Every entry of the eight maps, in the order they are built.
const Expected kEntries[] = {
    {"MapaLoteAbate", "NUMERO_ORDEM_PRODUCAO", "nr_op", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "DATA_ABATE", "dt_abate", TJSONTipoCampo::tpDate},
    {"MapaLoteAbate", "CNPJ_FRIGORIFICO", "cnpj_emp_destino", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "PROPRIEDADE_RURAL", "faz_nome", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "NUMERO_CAR", "faz_num_car", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "INCRA", "faz_num_incra", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", " ", "faz_num_lar_lau", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", " ", "faz_num_licenca_ambiental", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", " ", "faz_num_licenca_operacao", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "NIRF", "faz_num_nirf", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", " ", "faz_num_sisbov", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "PROPRIEDADE_ENDERECO", "faz_endereco", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "PROPRIEDADE_CIDADE", "faz_cidade", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "PROPRIEDADE_ESTADO", "faz_estado", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "PROPRIEDADE_CEP", "faz_cep", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "ID_LOTE_ECOTRACE", "nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "SEQUENCIA", "nr_escala_abate", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "CURRAIS", "nr_currais", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "SIGLA", "mercado", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "QUANTIDADE", "qtde", TJSONTipoCampo::tpInteger},
    {"MapaLoteAbate", "ESPECIE", "tipo_animal", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "GTAS", "gtas", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "NOME_PRODUTOR", "prod_nome_razaosocial", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "CNPJ_PROPRIEDADE", "prod_cpf_cnpj", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "INSCRICAO_PRODUTOR", "prod_num_ie", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "NUMERO_RG", "prod_rg", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", TJSONTipoCampo::tpDate},
    {"MapaLoteAbate", "ENDERECO", "prod_endereco", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "CIDADE", "prod_cidade", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "UF", "prod_estado", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "CEP", "prod_cep", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", "E_MAIL", "prod_email", TJSONTipoCampo::tpString},
    {"MapaLoteAbate", " ", "dt_alteracao_escala", TJSONTipoCampo::tpDate},
    {"MapaLoteAbate", "NUMERO_MONITORAMENTO_TAC", "id_monitoramento", TJSONTipoCampo::tpString},
    {"MapaNotaFiscal", "CHAVE_ACESSO", "chave", TJSONTipoCampo::tpString},
    {"MapaNotaFiscal", "NUMERO_NOTA_FISCAL_PRODUTOR", "numero", TJSONTipoCampo::tpString},
    {"MapaNotaFiscal", "SERIE", "serie", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "id_acabamento", "in_id_acabamento", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "id_conformacao", "in_id_conformacao", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "id_contusao", "in_flag_contusao", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "data_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaCarcaca", "id_destino_abate", "in_id_destino_abate", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "id_destino_mercado", "in_id_destino_mercado", TJSONTipoCampo::tpNumeric},
    {"MapaCarcaca", "st_genero_animal", "in_st_genero_animal", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "id_escala_abate", "in_nr_escala_abate", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "id_empresa_abate", "in_id_empresa_abate", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "st_forn_ie", "in_st_forn_ie", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "id_status_integracao", "in_id_status_integracao", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "nr_banda", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "id_maturidade", "in_id_maturidade", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "id_raca", "in_id_raca", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "nr_sequencial_final", "in_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"MapaCarcaca", "st_sisbov", "in_st_sisbov", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "st_chip", "in_st_chip", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "peso", "in_peso", TJSONTipoCampo::tpNumeric},
    {"MapaCarcaca", "in_dif", "in_dif", TJSONTipoCampo::tpString},
    {"MapaCarcaca", "cod_barra_ind", "in_cod_barra_ind", TJSONTipoCampo::tpString},
    {"MapaCarcacaPesoLote", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaCarcacaPesoLote", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaPesoLote", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaPesoLote", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
    {"MapaCarcacaPesoLote", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaCarcacaPeso", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaCarcacaPeso", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaPeso", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaPeso", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
    {"MapaCarcacaLote", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaCarcacaLote", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaLote", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"MapaCarcacaLote", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaFornecedorLote", "data_abate", "v_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaFornecedorLote", "st_forn_cpf_cnpj", "v_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"MapaFornecedorLote", "st_forn_ie", "v_forn_ie", TJSONTipoCampo::tpString},
    {"MapaFornecedorLote", "forn_nfs", "v_forn_nfes", TJSONTipoCampo::tpString},
    {"MapaFornecedorLote", "nr_lote_abate", "v_nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaFornecedorLote", "nr_sequencial", "v_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaFornecedorLote", "nr_sequencial_final", "v_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"MapaFornecedorLote", "id_escala_abate", "v_nr_escala_abate", TJSONTipoCampo::tpInteger},
    {"MapaLadoCarcaca", "dt_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"MapaLadoCarcaca", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"MapaLadoCarcaca", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"MapaLadoCarcaca", "nr_lado", "in_nr_lado", TJSONTipoCampo::tpInteger},
};

TEST(FieldMaps, EveryEntryHasItsColumnApiKeyAndTypeInOrder) {
    const std::pair<const char*, const FieldMap*> maps[] = {
        {"MapaLoteAbate", MapaLoteAbate.get()},         {"MapaNotaFiscal", MapaNotaFiscal.get()},
        {"MapaCarcaca", MapaCarcaca.get()},             {"MapaCarcacaPesoLote", MapaCarcacaPesoLote.get()},
        {"MapaCarcacaPeso", MapaCarcacaPeso.get()},     {"MapaCarcacaLote", MapaCarcacaLote.get()},
        {"MapaFornecedorLote", MapaFornecedorLote.get()}, {"MapaLadoCarcaca", MapaLadoCarcaca.get()},
    };
    std::size_t next = 0;
    for (const auto& [name, map] : maps) {
        ASSERT_TRUE(map) << name;
        for (std::size_t row = 0; row < map->size(); ++row, ++next) {
            ASSERT_LT(next, std::size(kEntries)) << name << " has more rows than the table";
            const Expected& want = kEntries[next];
            const TDeDadosParaJSON& entry = *(*map)[row].second;
            const std::string where = std::string(name) + " row " + std::to_string(row + 1);
            EXPECT_STREQ(want.map, name) << where;
            EXPECT_EQ(entry.NomeColunaDataSet(), QString::fromLatin1(want.column)) << where;
            EXPECT_EQ(entry.NomeColunaAPI(), QString::fromLatin1(want.apiKey)) << where;
            EXPECT_EQ(entry.TipoDoCampoJSON(), want.type) << where;
        }
    }
    EXPECT_EQ(next, std::size(kEntries));
}

TEST(FieldMaps, SingleSpaceKeyMarksTheFiveApiKeysWithoutColumn) {
    struct Blank {
        std::size_t row;
        const char* apiKey;
        TJSONTipoCampo type;
    };
    const Blank blanks[] = {{7, "faz_num_lar_lau", TJSONTipoCampo::tpString},
                            {8, "faz_num_licenca_ambiental", TJSONTipoCampo::tpString},
                            {9, "faz_num_licenca_operacao", TJSONTipoCampo::tpString},
                            {11, "faz_num_sisbov", TJSONTipoCampo::tpString},
                            {35, "dt_alteracao_escala", TJSONTipoCampo::tpDate}};
    int spaces = 0;
    for (const auto& [key, entry] : *MapaLoteAbate) spaces += key == QStringLiteral(" ") ? 1 : 0;
    EXPECT_EQ(spaces, 5);
    for (const Blank& blank : blanks) {
        const auto& [key, entry] = (*MapaLoteAbate)[blank.row - 1];
        EXPECT_EQ(key, QStringLiteral(" ")) << "row " << blank.row;
        EXPECT_EQ(entry->NomeColunaAPI(), QString::fromLatin1(blank.apiKey)) << "row " << blank.row;
        EXPECT_EQ(entry->TipoDoCampoJSON(), blank.type) << "row " << blank.row;
    }
}

} // namespace
} // namespace vorda::integration
