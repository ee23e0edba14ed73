#include "search_database.h"

#include "data/database_error.h"
#include "data/embedded/database_file.h"
#include "data/statement.h"

namespace vorda::search::test {

SearchDatabase::SearchDatabase() {
    path_ = dir_.filePath(QStringLiteral("search.db"));
    auto file = data::embedded::DatabaseFile::create(path_);
    file.addAccount(QStringLiteral("TESTE"), QStringLiteral("senha"));
    file.exec(QStringLiteral(
        "INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Frio 1'), (2, 2, 'Frio 2');"
        "INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, ATIVO, TIPO_CAMARA) VALUES"
        " (1, 101, 'Câmara Um', 1, 'C'), (2, 102, 'Câmara Dois', 1, 'C'), (3, 103, 'Túnel Três', 1, 'C'),"
        " (4, 104, 'Câmara Velha', 0, 'C'), (5, 105, 'Estocagem', 1, 'E'), (6, 106, 'Câmara Filial', 1, 'C');"
        "INSERT INTO ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, ID_CAMARA) VALUES"
        " (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 4), (5, 1, 5), (6, 2, 6);"
        "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO) VALUES"
        " (1, 'UE', 'União Europeia', 'P'), (2, 'CE', 'Mercado Comum', 'P'), (3, 'CH', 'Cota Hilton', 'P'),"
        " (4, 'OB', 'D''Água', 'P'), (5, 'XX', 'Interno', 'I');"));
    connection_ = std::make_unique<data::Connection>();
    connection_->setDatabase(QStringLiteral("sqlite:") + path_);
    connection_->setUserName(QStringLiteral("TESTE"));
    connection_->setPassword(QStringLiteral("senha"));
}

void SearchDatabase::execOnFile(const QString& sqliteSql) { data::embedded::DatabaseFile(path_).exec(sqliteSql); }

void SearchDatabase::addInListNumber(int key, int value) {
    data::Command insert(connection_.get());
    insert.addLine(QStringLiteral("INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"));
    insert.paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    insert.paramByName(QStringLiteral("NUMERO")).setAsInteger(value);
    insert.execute();
}

void SearchDatabase::addInListText(int key, const QString& value) {
    data::Command insert(connection_.get());
    insert.addLine(QStringLiteral("INSERT INTO VORDA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:CHAVE, :CARACTER)"));
    insert.paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    insert.paramByName(QStringLiteral("CARACTER")).setAsString(value);
    insert.execute();
}

QString SearchDatabase::chamberList(int companyCode) {
    return QStringLiteral("SELECT 0 SEL,        C.CODIGO_CAMARA \"Código\",        C.DESCRICAO \"Descrição\"")
         + QStringLiteral("   FROM VORDA_MAT.CAMARA C  WHERE C.ATIVO = 1    AND C.TIPO_CAMARA = 'C'   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1)    AND EXISTS (SELECT 1                   FROM VORDA_MAT.ENDERECO_ALMOXARIFADO E                      ,VORDA_MAT.ALMOXARIFADO A                 WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO                   AND A.CODIGO_EMPRESA = ")
         + QString::number(companyCode)
         + QStringLiteral("                  AND E.ID_CAMARA = C.ID_CAMARA) ")
         + QStringLiteral(" ORDER BY C.CODIGO_CAMARA ASC   ");
}

QString SearchDatabase::destinationList() {
    return QStringLiteral("select 0 SEL       ,d.sigla \"Destino\"       ,d.descricao \"Descrição\"")
         + QStringLiteral("   from vorda_pec.destino_abate d  where d.tipo_destino = 'P'    and not exists (select 1 from vorda.clausula_in c where c.chave = 3 and c.caracter = d.sigla)  order by sigla ");
}

} // namespace vorda::search::test
