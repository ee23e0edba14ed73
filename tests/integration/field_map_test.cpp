#include "integration/field_map.h"

#include <gtest/gtest.h>

#include <set>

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
    const char* column;
    const char* apiKey;
    TJSONTipoCampo type;
};

void expectMap(const FieldMap& map, std::initializer_list<Expected> rows, const char* name) {
    ASSERT_EQ(map.size(), rows.size()) << name;
    std::size_t i = 0;
    for (const Expected& row : rows) {
        const TDeDadosParaJSON& entry = *map[i].second;
        EXPECT_EQ(entry.NomeColunaDataSet(), QString::fromLatin1(row.column)) << name << " row " << i + 1;
        EXPECT_EQ(entry.NomeColunaAPI(), QString::fromLatin1(row.apiKey)) << name << " row " << i + 1;
        EXPECT_EQ(entry.TipoDoCampoJSON(), row.type) << name << " row " << i + 1;
        ++i;
    }
}

TEST(FieldMaps, KeepTheirRowsInOrder) {
    using enum TJSONTipoCampo;
    expectMap(*MapaCarcacaPesoLote,
              {{"DATA_ABATE", "in_dt_abate", tpDate},
               {"SEQUENCIA", "in_nr_sequencial", tpInteger},
               {"CARCACA", "in_nr_banda", tpInteger},
               {"PESO", "in_peso", tpNumeric},
               {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString}},
              "MapaCarcacaPesoLote");
    expectMap(*MapaCarcacaPeso,
              {{"DATA_ABATE", "in_dt_abate", tpDate},
               {"SEQUENCIA", "in_nr_sequencial", tpInteger},
               {"CARCACA", "in_nr_banda", tpInteger},
               {"PESO", "in_peso", tpNumeric}},
              "MapaCarcacaPeso");
    expectMap(*MapaCarcacaLote,
              {{"DATA_ABATE", "in_dt_abate", tpDate},
               {"SEQUENCIA", "in_nr_sequencial", tpInteger},
               {"CARCACA", "in_nr_banda", tpInteger},
               {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString}},
              "MapaCarcacaLote");
    expectMap(*MapaNotaFiscal,
              {{"CHAVE_ACESSO", "chave", tpString},
               {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", tpString},
               {"SERIE", "serie", tpString}},
              "MapaNotaFiscal");
    expectMap(*MapaLadoCarcaca,
              {{"dt_abate", "in_dt_abate", tpDate},
               {"nr_sequencial", "in_nr_sequencial", tpInteger},
               {"nr_lote_abate", "in_nr_lote_abate", tpString},
               {"nr_lado", "in_nr_lado", tpInteger}},
              "MapaLadoCarcaca");

    const FieldMap& loteAbate = *MapaLoteAbate;
    EXPECT_EQ(loteAbate.front().second->NomeColunaAPI(), QStringLiteral("nr_op"));
    EXPECT_EQ(loteAbate[20].second->TipoDoCampoJSON(), tpInteger);  // QUANTIDADE -> qtde
    EXPECT_EQ(loteAbate.back().second->NomeColunaDataSet(), QStringLiteral("NUMERO_MONITORAMENTO_TAC"));
    EXPECT_EQ((*MapaCarcaca)[5].second->TipoDoCampoJSON(), tpNumeric);  // id_destino_mercado
    EXPECT_EQ((*MapaFornecedorLote)[3].second->NomeColunaAPI(), QStringLiteral("v_forn_nfes"));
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
