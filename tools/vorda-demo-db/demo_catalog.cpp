#include "demo_catalog.h"

#include "bitmap_logo.h"
#include "sqlite_insert.h"

#include <algorithm>

namespace vorda::demo {

namespace {

const SqlValue kNull{};

SqlValue text(const char* value) { return QString::fromUtf8(value); }

struct Chamber {
    qint64 id;
    qint64 code;
    qint64 number;
    const char* description;
    qint64 active;
    const char* type;
    qint64 storageSequence;
    qint64 warehouse;
};

// Company 1 stores in warehouses 10 and 11, company 2 in warehouse 20.
const Chamber kChambers[] = {
    {1, 101, 1, "Câmara 01 - Resfriamento", 1, "C", 1, 10},
    {2, 102, 2, "Câmara 02 - Resfriamento", 1, "C", 2, 10},
    {3, 103, 3, "Câmara 03 - Resfriamento", 1, "C", 3, 10},
    {4, 104, 4, "Câmara 04 - Resfriamento", 1, "C", 4, 10},
    {5, 105, 5, "Câmara 05 - Resfriamento", 1, "C", 5, 10},
    {6, 106, 6, "Câmara 06 - Resfriamento", 1, "C", 6, 10},
    {7, 107, 7, "Câmara 07 - Resfriamento", 1, "C", 7, 10},
    {8, 108, 8, "Câmara 08 - Resfriamento", 1, "C", 8, 10},
    {9, 109, 9, "Câmara 09 - Mercado Interno", 1, "C", 20, 10},
    {10, 110, 10, "Câmara 10 - Resfriamento", 1, "C", 10, 10},
    {11, 111, 11, "Câmara 11 - Resfriamento", 0, "C", 11, 10},
    {12, 201, 21, "Câmara de Sequestro", 1, "S", 30, 10},
    {13, 301, 31, "Túnel de Congelamento 01", 1, "T", 40, 11},
    {14, 302, 32, "Estocagem de Congelados", 0, "E", 41, 11},
    {15, 401, 1, "Câmara 01 - Resfriamento", 1, "C", 1, 20},
    {16, 402, 2, "Câmara 02 - Resfriamento", 1, "C", 2, 20},
    {17, 403, 3, "Câmara 03 - Resfriamento", 1, "C", 3, 20},
    {18, 404, 4, "Câmara 04 - Resfriamento", 0, "C", 4, 20},
    {19, 501, 21, "Câmara de Sequestro", 1, "S", 30, 20},
};

void writeCompanies(sqlite3* db) {
    PreparedInsert company(db, "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE, UF, LOGOTIPO) "
                               "VALUES (?, ?, ?, ?, ?, ?)");
    company.insert({qint64(1), text("Frigorífico Vale Verde S.A."), text("2937"), text("Barretos"), text("SP"),
                    companyLogoBmp()});
    company.insert({qint64(2), text("Frigorífico Serra Azul Ltda."), text("4121"), text("Campo Grande"),
                    text("MS"), kNull});

    PreparedInsert permission(db, "INSERT INTO PERMISSAO_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?, ?)");
    permission.insert({kDemoUser, qint64(1)});
    permission.insert({kDemoUser, qint64(2)});

    // Company 1 prints the emission date in the report's footer, company 2 does not.
    PreparedInsert parameters(db, "INSERT INTO PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO) VALUES (?, ?)");
    parameters.insert({qint64(1), qint64(1)});
    parameters.insert({qint64(2), qint64(0)});
}

void writeLines(sqlite3* db) {
    PreparedInsert line(db, "INSERT INTO LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, ATIVA, "
                            "TIPO_PROCESSO, SIF, LOCAL_PRODUCAO) VALUES (?, ?, ?, ?, ?, ?, ?)");
    line.insert({qint64(1), qint64(1), text("Abate Bovinos - Linha 1"), qint64(1), text("M"), text("2937"),
                 text("Barretos-SP")});
    line.insert({qint64(2), qint64(1), text("Abate Bovinos - Linha 2"), qint64(1), text("M"), kNull, kNull});
    line.insert({qint64(3), qint64(1), text("Desossa - Linha 1"), qint64(1), text("D"), text("2937"),
                 text("Barretos-SP")});
    line.insert({qint64(4), qint64(1), text("Abate Bovinos - Linha 3"), qint64(0), text("M"), kNull, kNull});
    line.insert({qint64(5), qint64(2), text("Abate Bovinos"), qint64(1), text("M"), kNull,
                 text("Unidade Campo Grande")});
    line.insert({qint64(6), qint64(2), text("Abate Búfalos"), qint64(0), text("M"), kNull, kNull});
}

void writeChambers(sqlite3* db) {
    PreparedInsert warehouse(db, "INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) "
                                 "VALUES (?, ?, ?)");
    warehouse.insert({qint64(10), qint64(1), text("Câmaras Frias")});
    warehouse.insert({qint64(11), qint64(1), text("Túneis e Estocagem")});
    warehouse.insert({qint64(20), qint64(2), text("Câmaras Frias")});

    PreparedInsert chamber(db, "INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, ATIVO, "
                               "TIPO_CAMARA, SEQUENCIA_ARMAZENAGEM) VALUES (?, ?, ?, ?, ?, ?, ?)");
    PreparedInsert address(db, "INSERT INTO ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, "
                               "ID_CAMARA, DESCRICAO) VALUES (?, ?, ?, ?)");
    for (const Chamber& c : kChambers) {
        chamber.insert({c.id, c.code, c.number, text(c.description), c.active, text(c.type), c.storageSequence});
        for (int i = 0; i < kAddressesPerChamber; ++i)
            address.insert({addressOf(c.id, i), c.warehouse, c.id, QStringLiteral("Trilho %1").arg(i + 1)});
    }
}

void writeDestinations(sqlite3* db) {
    PreparedInsert destination(db, "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                                   "CLASSIFICACAO_RASTREABILIDADE, LIMITE_PH, TIPO_DESTINO) VALUES (?, ?, ?, ?, ?, ?)");
    destination.insert({qint64(kUniaoEuropeia), text("UE"), text("União Europeia"), text("A"), 5.8, text("P")});
    destination.insert({qint64(kCotaHilton), text("HIL"), text("Cota Hilton"), text("B"), 5.8, text("P")});
    destination.insert({qint64(kChile), text("CHI"), text("Chile"), text("C"), 6.0, text("P")});
    destination.insert({qint64(kRussia), text("RUS"), text("Rússia"), text("D"), 6.2, text("P")});
    destination.insert({qint64(kChina), text("CHN"), text("China"), text("E"), 6.4, text("P")});
    destination.insert({qint64(kMercadoInterno), text("MI"), text("Mercado Interno"), kNull, kNull, text("P")});
    destination.insert({qint64(kArabiaSaudita), text("ARS"), text("Arábia Saudita - Halal"), text("F"), 6.0,
                        text("P")});
    destination.insert({qint64(kGraxaria), text("GRX"), text("Graxaria"), kNull, kNull, text("G")});
    destination.insert({qint64(kDevolucao), text("DEV"), text("Devolução ao Pecuarista"), kNull, kNull, text("D")});

    PreparedInsert reason(db, "INSERT INTO MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) VALUES (?, ?)");
    reason.insert({text("RA"), text("Rastreabilidade não comprovada")});
    reason.insert({text("FD"), text("Falha na documentação do animal")});
    reason.insert({text("PH"), text("pH acima do limite do destino")});
    reason.insert({text("LES"), text("Lesão ou contusão na carcaça")});
    reason.insert({text("IDA"), text("Idade acima da permitida")});
    reason.insert({text("CON"), text("Condenação pela inspeção")});
}

} // namespace

const QVector<SlaughterLine>& slaughterLines() {
    static const QVector<SlaughterLine> lines = {
        {1, 1, 55, {1, 2, 3, 4, 5, 6}, 9, 12},
        {2, 1, 25, {5, 6, 7, 8}, 9, 12},
        {5, 2, 20, {15, 16, 17}, 0, 19},
    };
    return lines;
}

QVector<qint64> chillChambersInUse() {
    QVector<qint64> chambers;
    for (const SlaughterLine& line : slaughterLines()) {
        for (qint64 chamber : line.chambers)
            if (!chambers.contains(chamber)) chambers.append(chamber);
        if (line.domesticChamber && !chambers.contains(line.domesticChamber)) chambers.append(line.domesticChamber);
    }
    std::sort(chambers.begin(), chambers.end());
    return chambers;
}

void writeCatalog(sqlite3* db) {
    writeCompanies(db);
    writeLines(db);
    writeChambers(db);
    writeDestinations(db);
}

} // namespace vorda::demo
