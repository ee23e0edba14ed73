// vorda-sql as an operator runs it on a demo database: output format, binds,
// the session set-up, and errors.

#include "tool_process.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace vorda::test {
namespace {

class VordaSqlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        const ToolRun run = runTool(kDemoDbProgram, {"--out", dir_->filePath("demo.db"), "--date", "2025-03-10",
                                                     "--carcasses", "500"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static QString connectionFile() { return dir_->filePath("demo.db.conn"); }
    static QString readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void writeFile(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static ToolRun sql(const QString& script, const QStringList& binds = {}, const QString& connection = {}) {
        QStringList arguments = {"--connection-file", connection.isEmpty() ? connectionFile() : connection};
        for (const QString& bind : binds) arguments << "--bind" << bind;
        return runTool(kSqlProgram, arguments, script);
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
};

TEST_F(VordaSqlTest, PrintsHeaderRowsAndABlankLinePerQuery) {
    const ToolRun run = sql(
        "SELECT CODIGO_EMPRESA, SIF, CIDADE, LOGOTIPO FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2\n"
        "/\n"
        "SELECT SIGLA, CLASSIFICACAO_RASTREABILIDADE, LIMITE_PH FROM VORDA_PEC.DESTINO_ABATE\n"
        " WHERE ID_DESTINO_ABATE IN (1, 6) ORDER BY 1\n"
        "/\n"
        "SELECT DATA FROM VORDA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1\n"
        "/\n"
        "SELECT SIGLA FROM VORDA_PEC.DESTINO_ABATE WHERE 1 = 0");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "CODIGO_EMPRESA\tSIF\tCIDADE\tLOGOTIPO\n2\t4121\tCampo Grande\t\n\n"
              "SIGLA\tCLASSIFICACAO_RASTREABILIDADE\tLIMITE_PH\nMI\t\t\nUE\tA\t5.8\n\n"
              "DATA\n2025-03-10 00:00:00\n\n"
              "SIGLA\n\n");
}

TEST_F(VordaSqlTest, SeparatorLinesMayHoldBlanksAndEmptyStatementsAreSkipped) {
    const ToolRun run = sql("\n/\nSELECT 1 A FROM DUAL\n  /  \n\n/\r\nSELECT 'x' B FROM DUAL\r\n/\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "A\n1\n\nB\nx\n\n");
}

TEST_F(VordaSqlTest, BindsEachTypeByNameWithoutRegardToCase) {
    const ToolRun run = sql(
        "SELECT COUNT(*) N FROM VORDA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :DIA AND CODIGO_EMPRESA = :EMPRESA\n"
        "/\n"
        "SELECT DESCRICAO FROM VORDA_PEC.DESTINO_ABATE WHERE SIGLA = :sigla AND LIMITE_PH <= :ph\n"
        "/\n"
        "SELECT ID_CAMARA FROM VORDA_PEC.HISTORICO_ABERTURA_CAMARA WHERE DATA_FECHAMENTO_CAMARA = :FECHOU\n",
        {"DIA=date:2025-03-10", "EMPRESA=int:2", "SIGLA=str:UE", "ph=num:5.8", "FECHOU=date:2025-03-10 18:40:00",
         "UNUSED=str:ignored"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "N\n100\n\nDESCRICAO\nUnião Europeia\n\nID_CAMARA\n1\n\n");
}

TEST_F(VordaSqlTest, RunsInOneSessionWithTheSessionSetUp) {
    const ToolRun run = sql(
        "SELECT VORDA.PKG_VORDA.GET_EMPRESA EMPRESA, TRIM(USER) USUARIO FROM DUAL\n"
        "/\n"
        "INSERT INTO VORDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 101)\n"
        "/\n"
        "SELECT NUMERO FROM VORDA.CLAUSULA_IN WHERE CHAVE = 1\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "EMPRESA\tUSUARIO\n1\tVORDA_DEMO\n\nNUMERO\n101\n\n");
}

TEST_F(VordaSqlTest, ReadsTheScriptFromAFile) {
    const QString script = dir_->filePath("script.sql");
    writeFile(script, "SELECT SIGLA FROM VORDA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 3\n/\n");
    const ToolRun run = runTool(kSqlProgram, {"--connection-file", connectionFile(), "--file", script});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "SIGLA\nCHI\n\n");
}

TEST_F(VordaSqlTest, StopsAtTheFirstDatabaseErrorWithItsMessage) {
    const ToolRun run = sql("SELECT 1 X FROM DUAL\n/\nSELECT * FROM VORDA_PEC.NAO_EXISTE\n/\nSELECT 2 Y FROM DUAL\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), "X\n1\n\n");
    EXPECT_TRUE(run.err.startsWith("vorda-sql: ORA-00942")) << run.err.toStdString();
}

TEST_F(VordaSqlTest, RejectsMissingOrMalformedBinds) {
    struct Case {
        const char* script;
        QStringList binds;
        const char* message;
    };
    const Case cases[] = {
        {"SELECT :P X FROM DUAL", {}, ":P"},
        {"SELECT 1 X FROM DUAL", {"A=float:1"}, "num, int, str or date"},
        {"SELECT 1 X FROM DUAL", {"A=int:1.5"}, "not a valid int"},
        {"SELECT 1 X FROM DUAL", {"A=date:2025-02-30"}, "not a valid date"},
        {"SELECT 1 X FROM DUAL", {"A"}, "NAME=TYPE:VALUE"},
    };
    for (const Case& c : cases) {
        const ToolRun run = sql(c.script, c.binds);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST_F(VordaSqlTest, WrongPasswordAndMissingSettingsFailWithoutShowingSecrets) {
    const QString connection = readFile(connectionFile());
    const QString settings = readFile(dir_->filePath("demo.db.ini"));

    // Same settings beside it, wrong account password.
    QString wrong = connection;
    wrong.replace(QRegularExpression("PASSWORD=[^\r\n]*"), "PASSWORD=errada");
    writeFile(dir_->filePath("wrong.conn"), wrong);
    writeFile(dir_->filePath("wrong.ini"), settings);
    ToolRun run = sql("SELECT 1 X FROM DUAL", {}, dir_->filePath("wrong.conn"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("vorda-sql: ORA-01017")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("errada"));

    // Right account, no settings file: the role password is missing.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("demo.conn"), connection);
    run = sql("SELECT 1 X FROM DUAL", {}, elsewhere.filePath("demo.conn"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("role password")) << run.err.toStdString();
    const QString password = connection.section("PASSWORD=", 1).section('\r', 0, 0);
    EXPECT_FALSE(run.err.contains(password));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(VordaSqlTest, RequiresAConnectionFile) {
    const ToolRun run = runTool(kSqlProgram, {}, "SELECT 1 X FROM DUAL");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("usage: vorda-sql")) << run.err.toStdString();
}

} // namespace
} // namespace vorda::test
