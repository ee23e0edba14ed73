/*
 * Fills a test database with one slaughter day and opens a session on it. The SQL script is built
 * from literal rows plus generated carcass and destination rows, and it runs as a single
 * transaction. Only after that does the constructor connect the library's connection to that
 * database for company 1, so the session finds the data already in place.
 */
#include "chamber_fixture.h"

#include "session/connection_text.h"

#include <QBuffer>
#include <QImage>

namespace vorda::camara::test {

namespace {

// Makes a 40 by 15 solid green bitmap, saves it as BMP into memory and wraps its hex in an X'…'
// blob literal, which fills company 1's logo column through %1 below.
QString logoLiteral() {
    QImage logo(40, 15, QImage::Format_RGB32);
    logo.fill(QColor(0, 128, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

// Gives the date as yyyy-MM-dd; the SQL appends a time such as " 00:00:00" to make a timestamp.
QString day(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// One carcass: record id = its sequence; chamber address = chamber id.
QString carcass(int seq, int lot, int chamber, const QString& result, int typification = 1) {
    // A null result is written as an unquoted NULL, any other as a quoted string. The ear tag is
    // 'BR' followed by the sequence, so seq 7 gives 'BR7'. The slaughter date is always kDay,
    // whatever the lot's own date.
    return QStringLiteral("INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, "
                          "ID_ENDERECO_ALMOXARIFADO, ID_TIPIFICACAO, ID_DIA, NUMERO_BRINCO, SEQUENCIA_ABATE, DATA_ABATE, "
                          "RESULTADO_CLASSIFICACAO) VALUES (%1, %2, 1, %3, %4, NULL, 'BR%1', %1, '%5 00:00:00', %6);\n")
        .arg(seq)
        .arg(lot)
        .arg(chamber)
        .arg(typification)
        .arg(day(ChamberFixture::kDay), result.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + result + QLatin1Char('\''));
}

// Fills both columns of the destination table in their declared order: carcass sequence, then
// destination id.
QString recordedFor(int seq, int destination) {
    return QStringLiteral("INSERT INTO REGISTRO_ABATE_DESTINO VALUES (%1, %2);\n").arg(seq).arg(destination);
}

// Writes one 'EX' carcass per sequence from first to last inclusive, each tied to the destination.
// For example, exported(91, 92, 3, 1, 1) gives carcasses 91 and 92 in lot 3 at address 1, both for
// destination 1.
QString exported(int first, int last, int lot, int chamber, int destination) {
    QString sql;
    for (int seq = first; seq <= last; ++seq) sql += carcass(seq, lot, chamber, QStringLiteral("EX")) + recordedFor(seq, destination);
    return sql;
}

QString fixtureSql() {
    const QString d = day(ChamberFixture::kDay);
    // The multi-argument arg fills %1 with the logo, %2 with kDay and %3 with the day before, each
    // everywhere it occurs, in one pass.
    QString sql = QStringLiteral(R"(
INSERT INTO EMPRESA VALUES (1, 'Frigorífico Um', '1234', 'Cidade', 'SP', %1);
INSERT INTO EMPRESA VALUES (2, 'Frigorífico Dois', '555', 'Outra', 'MG', NULL);
INSERT INTO PERMISSAO_USUARIO_EMPRESA VALUES ('VORDA', 1);
INSERT INTO PERMISSAO_USUARIO_EMPRESA VALUES ('VORDA', 2);
INSERT INTO PARAMETROS VALUES (1, 1);
INSERT INTO PARAMETROS VALUES (2, 0);
INSERT INTO LINHA_PRODUCAO VALUES (10, 1, 'Abate Teste', 1, 'M', NULL, NULL);
INSERT INTO LINHA_PRODUCAO VALUES (20, 2, 'Linha Dois', 1, 'M', '555', 'Local X');
INSERT INTO ALMOXARIFADO VALUES (1, 1, 'Câmaras');
INSERT INTO CAMARA VALUES (1, 101, 1, 'Câmara Um', 1, 'C', 2);
INSERT INTO CAMARA VALUES (2, 102, 2, 'Câmara Dois', 1, 'C', 1);
INSERT INTO CAMARA VALUES (3, 103, 3, 'Câmara Três', 1, 'C', 3);
INSERT INTO CAMARA VALUES (4, 104, 4, 'Câmara Quatro', 1, 'C', 4);
INSERT INTO ENDERECO_ALMOXARIFADO VALUES (1, 1, 1, 'C1');
INSERT INTO ENDERECO_ALMOXARIFADO VALUES (2, 1, 2, 'C2');
INSERT INTO ENDERECO_ALMOXARIFADO VALUES (3, 1, 3, 'C3');
INSERT INTO ENDERECO_ALMOXARIFADO VALUES (4, 1, 4, 'C4');
INSERT INTO DESTINO_ABATE VALUES (1, 'UE', 'União Europeia', 'A', 5.8, 'P');
INSERT INTO DESTINO_ABATE VALUES (2, 'MI', 'Mercado Interno', 'B', 6, 'P');
INSERT INTO DESTINO_ABATE VALUES (3, 'SC', 'Sem Classificação', NULL, NULL, 'P');
INSERT INTO DESTINO_ABATE VALUES (4, 'CH', 'China', 'C', 6.2, 'X');
INSERT INTO DESTINO_ABATE VALUES (5, 'HL', 'Halal', 'D', 5.9, 'P');
INSERT INTO ORDEM_COMPRA_GADO VALUES (1, 1, 10, 1, '%2 00:00:00');
INSERT INTO LOTE_ABATE VALUES (1, 1, 1, 1, '%2 00:00:00');
INSERT INTO LOTE_ABATE VALUES (2, 1, 2, 2, '%2 00:00:00');
INSERT INTO LOTE_ABATE VALUES (3, 1, 1, 0, '%2 00:00:00');
INSERT INTO LOTE_ABATE VALUES (4, 1, 3, 4, '%2 00:00:00');
INSERT INTO LOTE_ABATE VALUES (5, 1, 1, 5, '%3 00:00:00');
INSERT INTO LOTE_ABATE VALUES (6, 1, 1, 7, '%2 00:00:00');
INSERT INTO TIPIFICACAO_GADO VALUES (1, 0, NULL);
INSERT INTO TIPIFICACAO_GADO VALUES (2, 1, 'Abscesso');
INSERT INTO HISTORICO_ABERTURA_CAMARA VALUES (1, 1, '%2 00:00:00', '%2 06:00:00', '%2 10:00:00', 0);
INSERT INTO HISTORICO_ABERTURA_CAMARA VALUES (2, 1, '%2 00:00:00', '%2 06:00:00', '%2 12:00:00', 1);
INSERT INTO HISTORICO_ABERTURA_CAMARA VALUES (3, 3, '%2 00:00:00', '%2 06:00:00', '%2 14:30:05', 1);
)")
                      .arg(logoLiteral(), d, day(ChamberFixture::kDay.addDays(-1)));
    sql += exported(1, 4, 1, 1, 1);
    // Carcass 5 is the one 'NR' carcass, with typification 2, and it gets no destination row.
    sql += carcass(5, 1, 1, QStringLiteral("NR"), 2);
    sql += exported(6, 60, 1, 1, 1);
    // Carcasses 61 to 64 have results other than 'EX' (one has none), so none of them is tied to a
    // destination.
    sql += carcass(61, 2, 1, QStringLiteral("NE")) + carcass(62, 2, 1, QStringLiteral("NE"));
    sql += carcass(63, 2, 1, QStringLiteral("XX")) + carcass(64, 2, 1, QString());
    sql += exported(65, 90, 2, 1, 2);
    sql += exported(91, 92, 3, 1, 1);
    sql += exported(93, 95, 4, 2, 3);
    sql += exported(96, 99, 5, 4, 1);
    // Sequences 1001 to 2005 put 1005 carcasses in lot 6 at address 3.
    sql += exported(1001, 2005, 6, 3, 1);
    return sql;
}

} // namespace

ChamberFixture::ChamberFixture() {
    // The whole script goes in one exec between BEGIN and COMMIT.
    database_.admin().exec(QStringLiteral("BEGIN;\n") + fixtureSql() + QStringLiteral("COMMIT;"));
    library_ = std::make_unique<session::TGlobal_Library>();
    // The connection text's settings are applied before open, so the session opens with company 1
    // as its default.
    session::ConnectionText(QString::fromLatin1(database_.connectionText("DEFAULT COMPANY=1\r\n")))
        .applyTo(*library_->DBXConnection());
    library_->DBXConnection()->open();
}

// Members are destroyed in reverse order, so library_ and its connection go before database_.
ChamberFixture::~ChamberFixture() = default;

} // namespace vorda::camara::test
