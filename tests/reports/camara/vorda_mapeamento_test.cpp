// vorda-mapeamento run as a user runs it: the PDF (or spreadsheet) and its
// page count, and bad input refused with a message, exit status 1 and no
// file left behind.

#include "vorda_mapeamento_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vorda::camara::test {
namespace {

TEST_F(VordaMapeamento, WritesThePdfOrTheSpreadsheetAndPrintsItsPageCount) {
    const struct {
        const char* option;
        const char* name;
        const char* written;
        QByteArray signature;
    } outputs[] = {
        {"--pdf", "report.pdf", "2 page(s) written to %1", "%PDF-"},
        {"--xlsx", "report.xlsx", "2 page(s) of report data written to %1", QByteArray("PK\x03\x04", 4)},
    };
    for (const auto& output : outputs) {
        const ToolRun result = run({"--line", "10", "--date", "2024-03-15", "--chambers", "101", "--destinations", "MI",
                                    "--company", "2", output.option, out(output.name)});
        ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
        EXPECT_EQ(result.out.trimmed(), QString::fromLatin1(output.written).arg(out(output.name)));
        QFile file(out(output.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(output.signature.size()), output.signature);
        EXPECT_EQ(filesInDir(), (QStringList{"fixture.conn", output.name}));
        file.remove();
    }
}

TEST_F(VordaMapeamento, ThePdfsTitleIsTheReportsNotThePrintJobsName) {
    ASSERT_EQ(run({"--line", "10", "--date", "2024-03-15", "--pdf", out("report.pdf")}).exitCode, 0);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {out("report.pdf")});
    ASSERT_TRUE(info.waitForFinished(60'000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("^Title: +Mapeamento de Câmaras de Resfriamento$"),
                                                 QRegularExpression::MultilineOption)));
}

TEST_F(VordaMapeamento, ExactlyOneOutputIsGiven) {
    for (const QStringList& outputs : {QStringList{}, QStringList{"--pdf", out("a.pdf"), "--xlsx", out("a.xlsx")},
                                       QStringList{"--archive", out("a.raf"), "--xlsx", out("a.xlsx")},
                                       QStringList{"--pdf", out("a.pdf"), "--print"}}) {
        const ToolRun result = run(QStringList{"--line", "10", "--date", "2024-03-15"} + outputs);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("give exactly one of --pdf OUT, --archive OUT, --xlsx OUT and --print")))
            << qPrintable(result.err);
        EXPECT_EQ(filesInDir(), QStringList{"fixture.conn"});
    }
}

// The print options are read before any printer is asked: bad ones end the run as usage errors.
TEST_F(VordaMapeamento, BadPrintOptionsAreRefusedBeforeAnyPrinterIsAsked) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--print", "Expedicao", "Recepcao"}, "unexpected argument 'Recepcao'"},
        {{"--print", "--pages", "3-2"}, "--pages expects FROM-TO with 1 <= FROM <= TO, not \"3-2\""},
        {{"--print", "--pages", "0-2"}, "--pages expects FROM-TO with 1 <= FROM <= TO, not \"0-2\""},
        {{"--print", "--copies", "0"}, "--copies expects a number from 1 to 999, not \"0\""},
        {{"--pdf", out("a.pdf"), "--copies", "2"}, "--copies N goes with --print"},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(QStringList{"--line", "10", "--date", "2024-03-15"} + c.options);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(c.options.join(' '));
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << qPrintable(result.err);
        EXPECT_EQ(filesInDir(), QStringList{"fixture.conn"}) << qPrintable(c.options.join(' '));
    }
}

TEST_F(VordaMapeamento, BadInputIsRefusedWithoutLeavingAPdf) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--line", "99", "--date", "2024-03-15"}, "unknown production line 99"},
        {{"--line", "abc", "--date", "2024-03-15"}, "--line expects a number, not \"abc\""},
        {{"--line", "10", "--date", "2024-02-30"}, "--date expects a date YYYY-MM-DD, not \"2024-02-30\""},
        {{"--line", "10", "--date", "15/03/2024"}, "--date expects a date YYYY-MM-DD"},
        {{"--line", "10", "--date", "2024-03-15", "--chambers", "101,1o3"}, "'1o3' is not a valid integer value"},
        {{"--line", "10"}, "--date YYYY-MM-DD is required"},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(c.options + QStringList{"--pdf", out("bad.pdf")});
        EXPECT_EQ(result.exitCode, 1) << qPrintable(c.options.join(' '));
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << qPrintable(result.err);
        EXPECT_EQ(filesInDir(), QStringList{"fixture.conn"}) << qPrintable(c.options.join(' '));
    }
}

TEST_F(VordaMapeamento, UnwritableOutputIsAMessageAndKeepsNothing) {
    for (const QString& target : {out("missing-folder/report.pdf"), dir_.path()}) {
        const ToolRun result = run({"--line", "10", "--date", "2024-03-15", "--pdf", target});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("cannot write %1").arg(target))) << qPrintable(result.err);
        EXPECT_EQ(filesInDir(), QStringList{"fixture.conn"});
    }
}

// The outputs a failed run must leave as they were: an earlier file of the kind written.
const struct KeptOutput {
    const char* option;
    const char* name;
    QByteArray earlier;
} kKeptOutputs[] = {
    {"--pdf", "report.pdf", "%PDF-earlier"},
    {"--xlsx", "report.xlsx", QByteArray("PK\x03\x04" "earlier", 11)},
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(VordaMapeamento, AFailedRunLeavesAnEarlierFileUntouched) {
    for (const KeptOutput& output : kKeptOutputs) {
        writeFile(out(output.name), output.earlier);
        EXPECT_EQ(run({"--line", "10", "--date", "2024-03-15", "--chambers", "x", output.option, out(output.name)}).exitCode, 1);
        EXPECT_EQ(readFile(out(output.name)), output.earlier) << output.option;
    }
}

TEST_F(VordaMapeamento, AQueryThatFailsWhilePagesAreMadeEndsTheRunWithoutAFile) {
    // The legend is read after every chamber page is made: its column is gone.
    fixture_.database().admin().exec(QStringLiteral("ALTER TABLE DESTINO_ABATE RENAME COLUMN LIMITE_PH TO LIMITE_ANTIGO;"));
    for (const KeptOutput& output : kKeptOutputs) {
        writeFile(out(output.name), output.earlier);
        const ToolRun result = run({"--line", "10", "--date", "2024-03-15", output.option, out(output.name)});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("ORA-00904"))) << qPrintable(result.err);
        EXPECT_TRUE(result.out.isEmpty()) << qPrintable(result.out);
        EXPECT_EQ(readFile(out(output.name)), output.earlier) << output.option;
        QFile::remove(out(output.name));
        EXPECT_EQ(filesInDir(), QStringList{"fixture.conn"}) << output.option;
    }
}

// A small file system of its own (tmpfs; needs root), unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const QString& path) : path_(path) {
        QDir().mkpath(path_);
        mounted_ = QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", path_}) == 0;
    }
    ~SmallDisk() {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {path_});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QString path_;
    bool mounted_ = false;
};

TEST_F(VordaMapeamento, AFullDiskIsAMessageAndKeepsTheEarlierFile) {
    const QString disk = out("disk");
    SmallDisk small(disk);
    if (!small.mounted()) GTEST_SKIP() << "a 16 KB tmpfs needs root; the injected write failure of the report tests covers the engine";
    for (const KeptOutput& output : kKeptOutputs) {
        const QString target = disk + QLatin1Char('/') + QLatin1String(output.name);
        writeFile(target, output.earlier);
        const ToolRun result = run({"--line", "10", "--date", "2024-03-15", output.option, target});
        EXPECT_EQ(result.exitCode, 1) << output.option;
        EXPECT_TRUE(result.err.contains(QStringLiteral("cannot write %1: ").arg(target))) << qPrintable(result.err);
        EXPECT_TRUE(result.out.isEmpty()) << qPrintable(result.out);
        EXPECT_EQ(readFile(target), output.earlier) << output.option;
        EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{output.name}) << output.option;
        QFile::remove(target);
    }
}

} // namespace
} // namespace vorda::camara::test
