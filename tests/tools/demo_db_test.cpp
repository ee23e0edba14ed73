// vorda-demo-db as a user runs it: the files it writes, its determinism, and
// the situations the report must handle, read back from the database file.

#include "owner_only_check.h"
#include "tool_process.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace vorda::test {
namespace {

// Reads a database file with plain SQLite (native SQL, tables without schema).
class FileReader {
public:
    explicit FileReader(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~FileReader() { sqlite3_close(db_); }

    // Every row as "a|b|c" (blobs in hexadecimal), in the statement's order.
    QStringList rows(const QString& sql) const {
        QStringList rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                const QByteArray value(bytes, sqlite3_column_bytes(statement, i));
                values.append(sqlite3_column_type(statement, i) == SQLITE_BLOB ? QString::fromLatin1(value.toHex())
                                                                               : QString::fromUtf8(value));
            }
            rows.append(values.join(u'|'));
        }
        sqlite3_finalize(statement);
        return rows;
    }
    qint64 count(const QString& sql) const {
        sqlite3_stmt* statement = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        else
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
        sqlite3_finalize(statement);
        return value;
    }
    QByteArray blob(const QString& sql) const {
        sqlite3_stmt* statement = nullptr;
        QByteArray value;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                               sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

const QStringList kHostTables = {
    "EMPRESA",  "PERMISSAO_USUARIO_EMPRESA", "PARAMETROS",       "LINHA_PRODUCAO",          "ALMOXARIFADO",
    "CAMARA",   "ENDERECO_ALMOXARIFADO",     "DESTINO_ABATE",    "ORDEM_COMPRA_GADO",       "LOTE_ABATE",
    "TIPIFICACAO_GADO", "DIA",               "MOTIVO_DESCLASSIFICACAO", "REGISTRO_ABATE", "REGISTRO_ABATE_DESTINO",
    "HISTORICO_ABERTURA_CAMARA"};

// A fingerprint of the host tables' data (not of the accounts, whose
// passwords are new on every run).
QByteArray dataFingerprint(const QString& path) {
    FileReader reader(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : kHostTables)
        hash.addData(reader.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table)).join(u'\n').toUtf8());
    return hash.result();
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString valueOf(const QString& text, const QString& name) {
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(name + u'=')) return line.mid(name.size() + 1);
    return {};
}

class DemoDbTest : public ::testing::Test {
protected:
    // One default demo day, written once for the coverage checks.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        const ToolRun run = runTool(kDemoDbProgram, {"--out", dir_->filePath("demo.db"), "--date", "2025-03-10"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite() { dir_.reset(); }
    static QString demoPath() { return dir_->filePath("demo.db"); }
    static inline std::unique_ptr<QTemporaryDir> dir_;
};

TEST_F(DemoDbTest, SecretFilesAreReadableByTheirOwnerOnly) {
    if (const auto reason = ownerOnlyCannotBeChecked()) GTEST_SKIP() << reason->toStdString();
    EXPECT_TRUE(onlyOwnerHasAccess(demoPath() + ".conn"));
    EXPECT_TRUE(onlyOwnerHasAccess(demoPath() + ".ini"));
}

TEST_F(DemoDbTest, WritesPrivateConnectionTextAndSettingsBesideTheDatabase) {
    const QString connection = readText(demoPath() + ".conn");
    EXPECT_EQ(valueOf(connection, "SERVER NAME"), "sqlite:" + QDir(dir_->path()).absoluteFilePath("demo.db"));
    EXPECT_EQ(valueOf(connection, "USER NAME"), "VORDA_DEMO");
    EXPECT_EQ(valueOf(connection, "DEFAULT COMPANY"), "1");
    const QString password = valueOf(connection, "PASSWORD");
    EXPECT_GE(password.size(), 12);

    const QString settings = readText(demoPath() + ".ini");
    const qsizetype key = settings.indexOf("role password=");
    ASSERT_GE(key, 0) << settings.toStdString();
    const QString rolePassword = settings.mid(key + 14).trimmed();
    EXPECT_GE(rolePassword.size(), 12);

    // Only salted hashes reach the database file.
    QFile database(demoPath());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray bytes = database.readAll();
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    EXPECT_FALSE(bytes.contains(rolePassword.toUtf8()));
}

TEST_F(DemoDbTest, FirstCompanyHasABitmapLogo) {
    FileReader reader(demoPath());
    const QImage logo = QImage::fromData(reader.blob("SELECT LOGOTIPO FROM EMPRESA WHERE CODIGO_EMPRESA = 1"), "BMP");
    EXPECT_FALSE(logo.isNull());
    EXPECT_GT(logo.width(), logo.height());
    EXPECT_EQ(reader.count("SELECT COUNT(*) FROM EMPRESA WHERE CODIGO_EMPRESA = 2 AND LOGOTIPO IS NULL"), 1);
}

struct Coverage {
    const char* situation;
    const char* countSql;  // :D stands for the report day
    qint64 atLeast;
    qint64 atMost;
};

const Coverage kCoverage[] = {
    {"demo user permitted on both companies",
     "SELECT COUNT(*) FROM PERMISSAO_USUARIO_EMPRESA WHERE USUARIO = 'VORDA_DEMO' AND CODIGO_EMPRESA IN (1, 2)", 2, 2},
    {"emission date printed by one company, not by the other",
     "SELECT COUNT(*) FROM PARAMETROS WHERE (CODIGO_EMPRESA = 1 AND DATA_EMISSAO_RELATORIO = 1)"
     " OR (CODIGO_EMPRESA = 2 AND DATA_EMISSAO_RELATORIO = 0)", 2, 2},
    {"active slaughter lines of both companies",
     "SELECT COUNT(DISTINCT CODIGO_EMPRESA) FROM LINHA_PRODUCAO WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M'", 2, 2},
    {"inactive line", "SELECT COUNT(*) FROM LINHA_PRODUCAO WHERE ATIVA = 0", 1, 100},
    {"line of another process type", "SELECT COUNT(*) FROM LINHA_PRODUCAO WHERE TIPO_PROCESSO <> 'M'", 1, 100},
    {"active chill chambers", "SELECT COUNT(*) FROM CAMARA WHERE TIPO_CAMARA = 'C' AND ATIVO = 1", 10, 100},
    {"inactive chill chamber", "SELECT COUNT(*) FROM CAMARA WHERE TIPO_CAMARA = 'C' AND ATIVO = 0", 1, 100},
    {"chambers of other types, active and inactive",
     "SELECT COUNT(DISTINCT ATIVO) FROM CAMARA WHERE TIPO_CAMARA <> 'C'", 2, 2},
    {"no chamber without an address in a company's warehouse",
     "SELECT COUNT(*) FROM CAMARA C WHERE NOT EXISTS (SELECT 1 FROM ENDERECO_ALMOXARIFADO E JOIN ALMOXARIFADO A"
     " ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO JOIN EMPRESA P ON P.CODIGO_EMPRESA = A.CODIGO_EMPRESA"
     " WHERE E.ID_CAMARA = C.ID_CAMARA)", 0, 0},
    {"classified destinations of type 'P' with a pH limit",
     "SELECT COUNT(*) FROM DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND CLASSIFICACAO_RASTREABILIDADE IS NOT NULL"
     " AND LIMITE_PH IS NOT NULL", 3, 100},
    {"destination of type 'P' without classification",
     "SELECT COUNT(*) FROM DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND CLASSIFICACAO_RASTREABILIDADE IS NULL", 1, 100},
    {"destinations of other types", "SELECT COUNT(*) FROM DESTINO_ABATE WHERE TIPO_DESTINO <> 'P'", 1, 100},
    {"about 2,000 carcasses on the day", "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D", 2000, 2000},
    {"about 30 lots on the day",
     "SELECT COUNT(DISTINCT ID_LOTE_ABATE) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D", 25, 40},
    {"about 10 chill chambers filled on the day",
     "SELECT COUNT(DISTINCT E.ID_CAMARA) FROM REGISTRO_ABATE R JOIN ENDERECO_ALMOXARIFADO E"
     " ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO JOIN CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
     " WHERE R.DATA_ABATE = :D AND C.TIPO_CAMARA = 'C'", 8, 14},
    {"rendered carcasses with their reason",
     "SELECT COUNT(*) FROM REGISTRO_ABATE R JOIN TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO"
     " WHERE R.DATA_ABATE = :D AND T.GRAXARIA = 1 AND T.MOTIVO_DESCLASSIFICACAO IS NOT NULL", 1, 200},
    {"result EX", "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND RESULTADO_CLASSIFICACAO = 'EX'", 1, 2000},
    {"result NR", "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND RESULTADO_CLASSIFICACAO = 'NR'", 1, 2000},
    {"result NE", "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND RESULTADO_CLASSIFICACAO = 'NE'", 1, 2000},
    {"another result",
     "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND RESULTADO_CLASSIFICACAO NOT IN ('EX', 'NR', 'NE')",
     1, 2000},
    {"no result", "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND RESULTADO_CLASSIFICACAO IS NULL", 1, 2000},
    {"disqualification reasons on records",
     "SELECT COUNT(*) FROM REGISTRO_ABATE R JOIN MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = R.MOTIVO_DESCLASSIFICACAO"
     " WHERE R.DATA_ABATE = :D", 1, 2000},
    {"lots with carcasses of both kinds in one chamber",
     "SELECT COUNT(*) FROM (SELECT R.ID_LOTE_ABATE, E.ID_CAMARA FROM REGISTRO_ABATE R JOIN ENDERECO_ALMOXARIFADO E"
     " ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO WHERE R.DATA_ABATE = :D GROUP BY 1, 2"
     " HAVING SUM(R.RESULTADO_CLASSIFICACAO = 'EX') > 0 AND SUM(R.RESULTADO_CLASSIFICACAO <> 'EX') > 0)", 1, 1000},
    {"chamber whose lots have no classification",
     "SELECT COUNT(*) FROM (SELECT E.ID_CAMARA FROM REGISTRO_ABATE R JOIN ENDERECO_ALMOXARIFADO E"
     " ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
     " JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE WHERE R.DATA_ABATE = :D GROUP BY 1"
     " HAVING COUNT(DA.CLASSIFICACAO_RASTREABILIDADE) = 0)", 1, 100},
    {"lot dated otherwise than its carcasses",
     "SELECT COUNT(*) FROM REGISTRO_ABATE R JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
     " WHERE R.DATA_ABATE = :D AND L.DATA <> R.DATA_ABATE", 1, 2000},
    {"animal documents on most carcasses",
     "SELECT COUNT(*) FROM REGISTRO_ABATE R JOIN DIA ON DIA.ID_DIA = R.ID_DIA WHERE R.DATA_ABATE = :D", 1600, 1990},
    {"ear tags on the rest",
     "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE DATA_ABATE = :D AND (ID_DIA IS NULL) = (NUMERO_BRINCO IS NULL)", 0, 0},
    {"carcasses enabled for the European Union and Chile",
     "SELECT COUNT(*) FROM REGISTRO_ABATE_DESTINO A JOIN REGISTRO_ABATE_DESTINO B"
     " ON B.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE WHERE A.ID_DESTINO_ABATE = 1 AND B.ID_DESTINO_ABATE = 3", 1, 2000},
    {"history with maturation on the day",
     "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = :D AND MATURACAO = 1", 1, 100},
    {"history without maturation on the day",
     "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = :D AND MATURACAO = 0", 1, 100},
};

// How many filled chill chambers have exactly n opening-history rows on the day.
QString chambersWithHistoryRows(int n) {
    return QStringLiteral(
               "SELECT COUNT(*) FROM (SELECT DISTINCT E.ID_CAMARA FROM REGISTRO_ABATE R JOIN ENDERECO_ALMOXARIFADO E"
               " ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO JOIN CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
               " WHERE R.DATA_ABATE = :D AND C.TIPO_CAMARA = 'C') X WHERE (SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA H"
               " WHERE H.ID_CAMARA = X.ID_CAMARA AND H.DATA_ABATE = :D) = %1")
        .arg(n);
}

QString onReportDay(QString sql) { return sql.replace(QStringLiteral(":D"), QStringLiteral("'2025-03-10 00:00:00'")); }

TEST_F(DemoDbTest, CoversTheReportsSituations) {
    FileReader reader(demoPath());
    for (const Coverage& c : kCoverage) {
        const qint64 count = reader.count(onReportDay(QString::fromUtf8(c.countSql)));
        EXPECT_GE(count, c.atLeast) << c.situation;
        EXPECT_LE(count, c.atMost) << c.situation;
    }
    for (int rows = 0; rows <= 2; ++rows)
        EXPECT_GT(reader.count(onReportDay(chambersWithHistoryRows(rows))), 0) << rows << " history rows";
}

TEST(DemoDb, SameSeedSameDataOtherSeedOtherData) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* seed) {
        const ToolRun run = runTool(kDemoDbProgram, {"--out", dir.filePath(name), "--date", "2025-03-10", "--seed", seed,
                                                     "--carcasses", "500", "--days", "2"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return dataFingerprint(dir.filePath(name));
    };
    const QByteArray first = write("a.db", "7");
    EXPECT_EQ(write("b.db", "7"), first);
    EXPECT_NE(write("c.db", "8"), first);
}

TEST(DemoDb, DaysAddEarlierHistoryAndLeaveTheReportDayAsItIs) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* days) {
        const ToolRun run = runTool(kDemoDbProgram, {"--out", dir.filePath(name), "--date", "2025-03-10", "--days", days,
                                                     "--carcasses", "500"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    };
    write("one.db", "1");
    write("three.db", "3");
    FileReader three(dir.filePath("three.db"));
    EXPECT_EQ(three.rows("SELECT DATA_ABATE, COUNT(*) FROM REGISTRO_ABATE GROUP BY 1 ORDER BY 1"),
              (QStringList{"2025-03-08 00:00:00|500", "2025-03-09 00:00:00|500", "2025-03-10 00:00:00|500"}));
    EXPECT_GT(three.count("SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = '2025-03-08 00:00:00'"), 0);

    // Ids move on with the history; the day's content does not.
    const QString reportDay = QStringLiteral(
        "SELECT R.CODIGO_EMPRESA, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO, R.RESULTADO_CLASSIFICACAO, L.SEQUENCIA,"
        " L.ID_DESTINO_ABATE, E.ID_CAMARA, T.GRAXARIA, D.NUMERO_DIA FROM REGISTRO_ABATE R"
        " JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
        " JOIN ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO"
        " JOIN TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO LEFT JOIN DIA D ON D.ID_DIA = R.ID_DIA"
        " WHERE R.DATA_ABATE = '2025-03-10 00:00:00' ORDER BY 1, 2");
    EXPECT_EQ(three.rows(reportDay), FileReader(dir.filePath("one.db")).rows(reportDay));
}

TEST(DemoDb, RejectsBadOptionsWithAMessage) {
    QTemporaryDir dir;
    const QString out = dir.filePath("x.db");
    const QList<QStringList> bad = {
        {},
        {"--out", out, "--date", "2025-02-30"},
        {"--out", out, "--carcasses", "10"},
        {"--out", out, "--days", "0"},
        {"--out", out, "--seed", "abc"},
        {"--out", out, "--colour", "blue"},
        {"--out"},
    };
    for (const QStringList& arguments : bad) {
        const ToolRun run = runTool(kDemoDbProgram, arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: vorda-demo-db")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << arguments.join(' ').toStdString();
    }
}

} // namespace
} // namespace vorda::test
