#include "statement_fixture.h"

#include "data/embedded/database_file.h"
#include "data/statement.h"

#include <QDateTime>

#include <cmath>
#include <stdexcept>

namespace vorda::test {

namespace {

// Day D is 2025-03-10. Chambers 1-3 and 7 are active chill chambers of company
// 1; 4 is inactive, 5 a freezing tunnel; 6 belongs to company 2.
//   chamber 1: two opening-history rows on D (12:00 with maturation, 18:00
//              without); carcasses of lots 1 (UE) and 2 (CHI) with every
//              classification result: EX, NR, NE (rendered), PE and null.
//   chamber 2: no history row on D (one on D-1); one conforming carcass.
//   chamber 3: one history row; only a lot for the domestic market (MI),
//              whose destination has no traceability classification.
//   chamber 6: company 2's line 20; lot 4 is dated D-1 but slaughtered on D.
//   chamber 7: active, but receives nothing.
const char* const kFixtureSql = R"sql(
INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE, UF, LOGOTIPO) VALUES
  (1, 'Frigorífico Teste', '1111', 'Barretos', 'SP', X'424D0102'),
  (2, 'Frigorífico Dois', '2222', 'Dourados', 'MS', NULL),
  (3, 'Frigorífico Três', '3333', 'Cuiabá', 'MT', NULL);
INSERT INTO PERMISSAO_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1), ('TESTE', 2), ('OUTRO', 3);
INSERT INTO PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO) VALUES (1, 1), (2, 0);

INSERT INTO LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, ATIVA, TIPO_PROCESSO, SIF, LOCAL_PRODUCAO) VALUES
  (10, 1, 'Linha Abate', 1, 'M', '1111', 'Barretos-SP'),
  (11, 1, 'Desossa', 1, 'D', NULL, NULL),
  (12, 1, 'Antiga', 0, 'M', NULL, NULL),
  (20, 2, 'Abate Dourados', 1, 'M', NULL, NULL),
  (21, 2, 'Abate Búfalos', 1, 'M', NULL, 'Unidade 2'),
  (30, 3, 'Sem Permissão', 1, 'M', NULL, NULL);

INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Frio'), (2, 2, 'Frio');
INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, ATIVO, TIPO_CAMARA, SEQUENCIA_ARMAZENAGEM) VALUES
  (1, 101, 1, 'Câmara Um', 1, 'C', 2),
  (2, 102, 2, 'Câmara Dois', 1, 'C', 1),
  (3, 103, 3, 'Câmara Três', 1, 'C', 3),
  (4, 104, 4, 'Câmara Quatro', 0, 'C', 4),
  (5, 105, 5, 'Túnel', 1, 'T', 5),
  (6, 106, 6, 'Câmara Seis', 1, 'C', 1),
  (7, 107, 7, 'Câmara Sete', 1, 'C', 7);
INSERT INTO ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, ID_CAMARA) VALUES
  (11, 1, 1), (21, 1, 2), (31, 1, 3), (41, 1, 4), (51, 1, 5), (61, 2, 6), (71, 1, 7);

INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, CLASSIFICACAO_RASTREABILIDADE, LIMITE_PH, TIPO_DESTINO) VALUES
  (1, 'UE', 'União Europeia', 'A', 5.8, 'P'),
  (2, 'CHI', 'Chile', 'C', 6, 'P'),
  (3, 'MI', 'Mercado Interno', NULL, NULL, 'P'),
  (4, 'GRX', 'Graxaria', NULL, NULL, 'G'),
  (5, 'HIL', 'Cota Hilton', 'B', 5.75, 'P');
-- Eleven nine-letter destinations: their list is longer than a status holds.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO)
  SELECT 10 + i, printf('DESTINO%02d', i), 'Longo', 'X' FROM n;
INSERT INTO MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) VALUES ('RA', 'Rastreabilidade não comprovada'), ('PH', 'pH acima do limite');

INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO) VALUES (1, 1, 10), (2, 2, 20);
INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, ID_DESTINO_ABATE, SEQUENCIA, DATA) VALUES
  (1, 1, 1, 1, '2025-03-10 00:00:00'),
  (2, 1, 2, 2, '2025-03-10 00:00:00'),
  (3, 1, 3, 3, '2025-03-10 00:00:00'),
  (4, 2, 1, 2, '2025-03-09 00:00:00'),
  (5, 2, 2, 1, '2025-03-10 00:00:00');

INSERT INTO TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, GRAXARIA, MOTIVO_DESCLASSIFICACAO)
  SELECT ID, CASE ID WHEN 3 THEN 1 ELSE 0 END, CASE ID WHEN 3 THEN 'Abscesso vacinal' END
    FROM (SELECT 1 ID UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL
          SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL
          SELECT 11 UNION ALL SELECT 12 UNION ALL SELECT 13);
INSERT INTO DIA (ID_DIA, NUMERO_DIA, DESCLASSIFICADO) VALUES
  (1, '105000000000001', 0), (3, '105000000000003', 1), (4, '105000000000004', 0), (5, '105000000000005', 0),
  (6, '105000000000006', 0), (7, '105000000000007', 0), (8, '105000000000008', 0), (9, '105000000000009', 0),
  (10, '105000000000010', 0), (11, '105000000000011', 0), (12, '105000000000012', 0), (13, '105000000000013', 0);

INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, ID_ENDERECO_ALMOXARIFADO, ID_TIPIFICACAO,
                            ID_DIA, NUMERO_BRINCO, SEQUENCIA_ABATE, DATA_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES
  (1, 1, 1, 11, 1, 1, NULL, 1, '2025-03-10 00:00:00', 'EX', NULL),
  (2, 1, 1, 11, 2, NULL, 'BR0000000002', 2, '2025-03-10 00:00:00', 'NR', 'RA'),
  (3, 1, 1, 11, 3, 3, NULL, 3, '2025-03-10 00:00:00', 'NE', 'PH'),
  (4, 2, 1, 11, 4, 4, NULL, 4, '2025-03-10 00:00:00', 'PE', NULL),
  (5, 2, 1, 11, 5, 5, NULL, 5, '2025-03-10 00:00:00', NULL, NULL),
  (6, 2, 1, 11, 6, 6, NULL, 6, '2025-03-10 00:00:00', 'EX', NULL),
  (7, 1, 1, 21, 7, 7, NULL, 7, '2025-03-10 00:00:00', 'EX', NULL),
  (8, 4, 2, 61, 8, 8, NULL, 2, '2025-03-10 00:00:00', 'EX', NULL),
  (9, 3, 1, 31, 9, 9, NULL, 9, '2025-03-10 00:00:00', 'EX', NULL),
  (10, 1, 1, 41, 10, 10, NULL, 10, '2025-03-10 00:00:00', 'EX', NULL),
  (11, 1, 1, 51, 11, 11, NULL, 11, '2025-03-10 00:00:00', 'EX', NULL),
  (12, 5, 2, 61, 12, 12, NULL, 1, '2025-03-10 00:00:00', 'EX', NULL),
  (13, 1, 1, 11, 13, 13, NULL, 1, '2025-03-09 00:00:00', 'EX', NULL);
INSERT INTO REGISTRO_ABATE_DESTINO (ID_REGISTRO_ABATE, ID_DESTINO_ABATE) VALUES
  (1, 2), (1, 1), (2, 3), (3, 4), (7, 1), (8, 1), (9, 3), (12, 2);
INSERT INTO REGISTRO_ABATE_DESTINO (ID_REGISTRO_ABATE, ID_DESTINO_ABATE)
  SELECT 6, ID_DESTINO_ABATE FROM DESTINO_ABATE WHERE SIGLA LIKE 'DESTINO%';

INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, DATA_ABATE, DATA_FECHAMENTO_CAMARA, MATURACAO) VALUES
  (1, 1, '2025-03-10 00:00:00', '2025-03-10 18:00:00', 0),
  (2, 1, '2025-03-10 00:00:00', '2025-03-10 12:00:00', 1),
  (3, 3, '2025-03-10 00:00:00', '2025-03-10 15:00:00', 0),
  (4, 2, '2025-03-09 00:00:00', '2025-03-09 17:00:00', 1);
)sql";

} // namespace

QStringList setRoleLines(const QString& rolePassword) {
    return {QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + rolePassword};
}

QStringList setNlsLines() { return {QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;")}; }

QStringList setEmpresaLines() { return {QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;")}; }

StatementFixture::StatementFixture() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    {
        auto file = data::embedded::DatabaseFile::create(databasePath());
        file.exec(QString::fromUtf8(kFixtureSql));
        file.addAccount(kUser, kPassword);
        file.setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
    }
    connection_ = std::make_unique<data::Connection>();
    connection_->setDatabase(QStringLiteral("sqlite:") + databasePath());
    connection_->setUserName(kUser);
    connection_->setPassword(kPassword);
    connection_->setAfterConnect([this] {
        data::Command command(connection_.get());
        command.setLines(setRoleLines(kRolePassword));
        command.execute();
        command.setLines(setNlsLines());
        command.execute();
        setCompany(1);
    });
    connection_->open();
}

StatementFixture::~StatementFixture() = default;

QString StatementFixture::databasePath() const { return dir_.filePath(QStringLiteral("fixture.db")); }

void StatementFixture::setCompany(double company) {
    data::Command command(connection_.get());
    command.setLines(setEmpresaLines());
    command.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    command.execute();
}

void StatementFixture::clearInList(int key) {
    data::Command command(connection_.get());
    command.addLine(QStringLiteral("DELETE VORDA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    command.paramByName(QStringLiteral("Chave")).setAsInteger(key);
    command.execute();
}

void StatementFixture::addToInList(int key, const QVariant& value) {
    data::Command command(connection_.get());
    command.addLine(QStringLiteral("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , "));
    switch (value.typeId()) {
    case QMetaType::Int:
        command.addLine(QStringLiteral("NUMERO ) "));
        break;
    case QMetaType::QDateTime:
        command.addLine(QStringLiteral("DATA )"));
        break;
    default:
        command.addLine(QStringLiteral("CARACTER ) "));
        break;
    }
    command.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    command.paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    data::Param& dados = command.paramByName(QStringLiteral("DADOS"));
    if (value.typeId() == QMetaType::Int)
        dados.setAsInteger(value.toInt());
    else if (value.typeId() == QMetaType::QDateTime)
        dados.setAsDateTime(value.toDateTime());
    else
        dados.setAsString(value.toString());
    command.execute();
}

QString valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 1e15) return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    case QMetaType::QDateTime: {
        // The fixture's dates lie in 2025: a value near the clock is SYSDATE.
        const QDateTime dateTime = value.toDateTime();
        if (std::abs(dateTime.secsTo(QDateTime::currentDateTime())) < 600) return QStringLiteral("<now>");
        return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QStringLiteral("blob:") + QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default:
        return value.toString();
    }
}

QStringList rowTexts(const data::ResultSet& result) {
    QStringList rows;
    for (const auto& row : result.rows) {
        QStringList values;
        for (const QVariant& value : row) values.append(valueText(value));
        rows.append(values.join(u'|'));
    }
    return rows;
}

QStringList columnNames(const data::ResultSet& result) {
    QStringList names;
    for (const auto& column : result.columns) names.append(column.name);
    return names;
}

} // namespace vorda::test
