// The programs' command lines as a user meets them: the usage with every
// option explained, errors that name the program and the option, files that
// are not the program's own left alone, and a report archive written by one
// program and opened by another.

#include "report/layout/document.h"
#include "report/output/report_archive.h"
#include "tool_process.h"

#include <gtest/gtest.h>

#include <memory>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vorda::test {
namespace {

// The first option of each list is the one ErrorsNameTheProgramAndTheOption passes with no value
// after it, so it must be an option that takes a value; a flag such as --force placed first would
// make that case fail.
struct Program {
    QString name;
    QString path;
    QStringList options;  // each one the usage must explain
};

// Both CommandLine tests loop over this table, so a program added here gets its help and its
// errors checked with no other change; vorda-preview answers in Portuguese and has tests of its
// own below.
const Program kPrograms[] = {
    {"vorda-demo-db", kDemoDbProgram, {"--out", "--date", "--carcasses", "--days", "--seed", "--force"}},
    {"vorda-sql", kSqlProgram, {"--connection-file", "--bind", "--file"}},
    {"vorda-mapeamento",
     kMapeamentoProgram,
     {"--connection-file", "--line", "--date", "--chambers", "--destinations", "--company", "--pdf", "--archive", "--xlsx",
      "--force"}},
    {"vorda-host", kHostProgram, {"--connection-file", "--company", "--modeless"}},
};

TEST(CommandLine, HelpExplainsEveryOptionWithAnExample) {
    for (const Program& program : kPrograms) {
        // Each program is run once for each spelling of help, and each run must exit 0, write the
        // usage to standard output and leave standard error empty.
        for (const QString& asked : {QStringLiteral("-h"), QStringLiteral("--help")}) {
            const ToolRun run = runTool(program.path, {asked});
            EXPECT_EQ(run.exitCode, 0) << program.name.toStdString() << " " << asked.toStdString();
            EXPECT_TRUE(run.out.startsWith("usage: " + program.name + " ")) << run.out.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            // An example line starts with the program's name.
            EXPECT_TRUE(run.out.contains(QRegularExpression("\nExamples?:\n  " + program.name + " ")))
                << run.out.toStdString();
            for (const QString& option : program.options) {
                // The option's line of the list, with its explanation after it.
                const QRegularExpression explained("\n  " + QRegularExpression::escape(option) + "( \\S+)? +\\w");
                EXPECT_TRUE(run.out.contains(explained)) << program.name.toStdString() << " " << option.toStdString();
            }
        }
    }
}

TEST(CommandLine, ErrorsNameTheProgramAndTheOption) {
    for (const Program& program : kPrograms) {
        // Each case pairs the arguments with the message that must follow "NAME: " on standard
        // error; the short option "-x" is named without its dash, as the long ones are.
        const struct {
            QStringList arguments;
            QString message;
        } cases[] = {
            {{"--bogus"}, "Unknown option 'bogus'."},
            {{"-x", "1"}, "Unknown option 'x'."},
            {{program.options.first()}, "Missing value after '" + program.options.first() + "'."},
            {{"stray"}, "unexpected argument 'stray'"},
        };
        for (const auto& c : cases) {
            const ToolRun run = runTool(program.path, c.arguments);
            const std::string what = program.name.toStdString() + " " + c.arguments.join(' ').toStdString();
            EXPECT_EQ(run.exitCode, 1) << what;
            // For vorda-sql and "--bogus", standard error must start with "vorda-sql: Unknown
            // option 'bogus'.\nusage: vorda-sql ", so the usage line has to come straight after
            // the message.
            EXPECT_TRUE(run.err.startsWith(program.name + ": " + c.message + "\nusage: " + program.name + " "))
                << what << "\n" << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << what;
        }
    }
}

// One demo database of 500 carcasses serves every test of this suite; they rely on the generator
// leaving demo.db.conn and demo.db.ini beside demo.db, and each test writes under its own file
// names in the shared folder.
class ProgramsOnADemoDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        const ToolRun run = runTool(kDemoDbProgram, {"--out", dir_->filePath("demo.db"), "--carcasses", "500"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Destroying the QTemporaryDir removes the folder along with everything the tests wrote into
    // it.
    static void TearDownTestSuite() { dir_.reset(); }

    // A file that cannot be opened reads as empty, so a missing file compares unequal to any
    // expected content instead of stopping the test.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // ASSERT_TRUE here leaves only this helper, so the calling test goes on after a failed write
    // and its later checks report the failure.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
};

TEST_F(ProgramsOnADemoDatabase, HostFindsTheSettingsBesideTheConnectionFile) {
    // A role password that the database refuses shows that the settings
    // beside the connection file were read; none there, that none were found.
    QTemporaryDir elsewhere;
    // Only the connection file is copied; with no settings beside it, the host must fail on the
    // unset role password, which shows it looked next to the file it was given.
    write(elsewhere.filePath("copy.conn"), read(dir_->filePath("demo.db.conn")));
    ToolRun run = runTool(kHostProgram, {"--connection-file", elsewhere.filePath("copy.conn")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("vorda-host: A senha do papel VORDA_USER não está configurada")) << run.err.toStdString();

    // The group keeps the key and replaces only its value, so "role password = abc" becomes "role
    // password = ERRADA"; [^\r\n]* stops at the end of the line and leaves the rest of the
    // settings as they were.
    write(elsewhere.filePath("copy.ini"), QString::fromUtf8(read(dir_->filePath("demo.db.ini")))
                                              .replace(QRegularExpression("(role password *= *)[^\r\n]*"), "\\1ERRADA")
                                              .toUtf8());
    run = runTool(kHostProgram, {"--connection-file", elsewhere.filePath("copy.conn")});
    EXPECT_EQ(run.exitCode, 1);
    // The failure now comes from the database rather than from the missing setting, which shows
    // the copied settings were read.
    EXPECT_TRUE(run.err.startsWith("vorda-host: ORA-01979")) << run.err.toStdString();
}

TEST_F(ProgramsOnADemoDatabase, AFileThatIsNotTheProgramsOwnIsReplacedOnlyWhenForced) {
    const QString notes = dir_->filePath("notes.txt");
    const struct {
        QString program;
        QStringList arguments;
    } writers[] = {
        {kDemoDbProgram, {"--out", notes, "--carcasses", "500"}},
        {kMapeamentoProgram,
         {"--connection-file", dir_->filePath("demo.db.conn"), "--line", "1", "--date",
          QDate::currentDate().toString(Qt::ISODate), "--pdf", notes}},
        {kMapeamentoProgram,
         {"--connection-file", dir_->filePath("demo.db.conn"), "--line", "1", "--date",
          QDate::currentDate().toString(Qt::ISODate), "--archive", notes}},
        {kMapeamentoProgram,
         {"--connection-file", dir_->filePath("demo.db.conn"), "--line", "1", "--date",
          QDate::currentDate().toString(Qt::ISODate), "--xlsx", notes}},
    };
    for (const auto& writer : writers) {
        // The file is written again on each pass because the forced run of the previous writer
        // replaced its contents.
        write(notes, "minhas anotações");
        const ToolRun refused = runTool(writer.program, writer.arguments);
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        EXPECT_TRUE(refused.err.contains(notes + " exists and is not a")) << refused.err.toStdString();
        EXPECT_EQ(read(notes), QByteArray("minhas anotações"));

        // Appending --force to the same arguments must let the program overwrite the file and exit
        // 0.
        const ToolRun forced = runTool(writer.program, writer.arguments + QStringList{"--force"});
        EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_NE(read(notes), QByteArray("minhas anotações"));
        // Its own output it replaces without being told.
        EXPECT_EQ(runTool(writer.program, writer.arguments).exitCode, 0);
    }
}

TEST_F(ProgramsOnADemoDatabase, MapeamentoWritesNoFileForADayWithoutChamberRows) {
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QString connection = dir_->filePath("demo.db.conn");
    // Each case picks the first line with a day, chamber or destination that matches no stored
    // carcass; the output path is always the last argument, and three cases can share vazio.pdf
    // because none of them may create it.
    const QList<QStringList> empty = {
        {"--line", "1", "--date", QDate::currentDate().addDays(-1).toString(Qt::ISODate), "--pdf", dir_->filePath("vazio.pdf")},
        {"--line", "1", "--date", day, "--chambers", "999", "--pdf", dir_->filePath("vazio.pdf")},
        {"--line", "1", "--date", day, "--destinations", "XX", "--pdf", dir_->filePath("vazio.pdf")},
        {"--line", "1", "--date", day, "--destinations", "XX", "--xlsx", dir_->filePath("vazio.xlsx")},
    };
    for (const QStringList& arguments : empty) {
        const QString pdf = arguments.last();
        const ToolRun run = runTool(kMapeamentoProgram, QStringList{"--connection-file", connection} + arguments);
        // Exit code 3 sets an empty report apart from the usage errors, which exit with 1.
        EXPECT_EQ(run.exitCode, 3) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.toStdString(),
                  "vorda-mapeamento: A linha de produção e a data escolhidas não têm câmara com carcaças armazenadas "
                  "(nas câmaras e procedências informadas, quando informadas).\n");
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(ProgramsOnADemoDatabase, MapeamentoArchiveHoldsThePagesOfItsPdfAndThePreviewLoadsIt) {
    const QStringList report = {"--connection-file", dir_->filePath("demo.db.conn"), "--line", "1", "--date",
                                QDate::currentDate().toString(Qt::ISODate)};
    const QString pdf = dir_->filePath("mapa.pdf");
    const QString archive = dir_->filePath("mapa.raf");
    // The same report is written once as a PDF and once as an archive, and the standard output of
    // the two runs must differ only in the path it names.
    const ToolRun toPdf = runTool(kMapeamentoProgram, report + QStringList{"--pdf", pdf});
    ASSERT_EQ(toPdf.exitCode, 0) << toPdf.err.toStdString();
    const ToolRun toArchive = runTool(kMapeamentoProgram, report + QStringList{"--archive", archive});
    ASSERT_EQ(toArchive.exitCode, 0) << toArchive.err.toStdString();
    EXPECT_EQ(toArchive.out, QString(toPdf.out).replace(pdf, archive));

    const std::shared_ptr<report::Document> document = report::readReportArchive(archive);
    // The page count the program reports must equal the number of pages in the archive that was
    // read back, and the archive must carry an outline.
    EXPECT_EQ(toArchive.out, QStringLiteral("%1 page(s) written to %2\n").arg(document->pageCount()).arg(archive));
    EXPECT_FALSE(document->outline().empty());
    QStringList firstPage;
    // Only the text items of the first page are collected; std::get_if skips the other kinds of
    // PageItem.
    for (const report::PageItem& item : document->page(0).items)
        if (const auto* text = std::get_if<report::TextItem>(&item)) firstPage << text->text;
    EXPECT_TRUE(firstPage.contains("1 - Abate Bovinos - Linha 1")) << firstPage.join(" | ").toStdString();

    // Giving no output and giving two outputs are refused with the same message.
    for (const QStringList& outputs : {QStringList{}, QStringList{"--pdf", pdf, "--archive", archive}}) {
        const ToolRun run = runTool(kMapeamentoProgram, report + outputs);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith("vorda-mapeamento: give exactly one of --pdf OUT, --archive OUT, --xlsx OUT and --print\n"))
            << run.err.toStdString();
    }
}

// Its users start it from their desktop: it speaks Portuguese.
TEST(CommandLine, PreviewNamesTheArchiveOrSaysWhyItCannotOpenIt) {
    const ToolRun help = runTool(kPreviewProgram, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("uso: vorda-preview ARQUIVO.raf\n\nAbre um arquivo de relatório"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\nOpções:\n  -h, --help  Mostra esta ajuda e termina.\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\nExemplo:\n  vorda-preview ")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    QTemporaryDir dir;
    QFile notes(dir.filePath("notas.raf"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("minhas anotações");
    notes.close();
    // The usage is appended only to errors about arguments; a file that cannot be read ends its
    // message without it.
    const QString usage = "\nuso: vorda-preview ARQUIVO.raf\nPara mais informações: 'vorda-preview --help'.\n";
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, "vorda-preview: falta o arquivo de relatório ARQUIVO.raf a abrir" + usage},
        {{"a.raf", "b.raf"}, "vorda-preview: argumento inesperado: 'b.raf'" + usage},
        // QCommandLineParser's own words, in Qt's translation.
        {{"--bogus", "a.raf"}, "vorda-preview: Opção desconhecida 'bogus'." + usage},
        {{notes.fileName()}, "vorda-preview: O arquivo \"" + notes.fileName() + "\" não é um arquivo de relatório.\n"},
        {{dir.filePath("falta.raf")}, "vorda-preview: Não foi possível abrir o arquivo de relatório \"" + dir.filePath("falta.raf")},
        // After "--" a name that starts with a dash is the archive's, not an option.
        {{"--", "-falta.raf"}, "vorda-preview: Não foi possível abrir o arquivo de relatório \"-falta.raf\""},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(kPreviewProgram, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// Started from a desktop, vorda-preview has no terminal to read: where its
// windows are seen, what is wrong is shown in a message box as well, which
// waits for the user. The program runs on an X server of the test's own.
TEST(CommandLine, PreviewAlsoSaysWhatIsWrongInAMessageBoxWhereWindowsAreSeen) {
    // This test is skipped when Xvfb is not installed, since only a display of the test's own can
    // show the message box.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    // With -displayfd 1, Xvfb writes its display number to standard output once it is ready, so
    // waitForReadyRead also waits until it is up.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForReadyRead(20'000)) << "Xvfb did not start";
    // A number such as "5\n" becomes the display ":5".
    const QString display = ":" + QString::fromLatin1(server.readAllStandardOutput()).trimmed();

    QTemporaryDir dir;
    QFile notes(dir.filePath("notas.raf"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("minhas anotações");
    notes.close();
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, "vorda-preview: falta o arquivo de relatório ARQUIVO.raf a abrir\n"},
        {{notes.fileName()}, "vorda-preview: O arquivo \"" + notes.fileName() + "\" não é um arquivo de relatório.\n"},
    };
    for (const auto& c : cases) {
        QProcess preview;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        // Forcing xcb and removing WAYLAND_DISPLAY keep the program on the Xvfb display rather
        // than on the desktop session running the tests.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("XDG_RUNTIME_DIR");
        preview.setProcessEnvironment(environment);
        preview.start(kPreviewProgram, c.arguments);

        // Success here means the program has not ended after 3 seconds, because its message box is
        // waiting, while the same error is already on standard error.
        const bool ended = preview.waitForFinished(3000);
        const QString err = QString::fromLocal8Bit(preview.readAllStandardError());
        EXPECT_FALSE(ended) << "it ended without waiting on a message box: " << err.toStdString();
        EXPECT_TRUE(err.startsWith(c.message)) << err.toStdString();
        // The box is never answered, so the program is killed and then waited for before the next
        // case starts.
        preview.kill();
        preview.waitForFinished();
    }
    // The X server is stopped only after both cases have run on it.
    server.kill();
    server.waitForFinished();
}

} // namespace
} // namespace vorda::test
