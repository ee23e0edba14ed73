// A synthetic report written to PDF and read back as a user's reader sees it.
#include "report/kept_file.h"
#include "report/pdf_output.h"
#include "report/report_error.h"
#include "report/report.h"
#include "report_fixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda::report::test {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

struct Word {
    QString text;
    double left, top, right;  // millimetres
    int page;
};

std::vector<Word> readWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<Word> words;
    int page = -1;
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({m.captured(4), m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint,
                         m.captured(3).toDouble() * kMmPerPoint, page});
    }
    return words;
}

const Word* wordOf(const std::vector<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

TEST(PdfOutput, TextsLandWhereTheModelPutThemAndStaySelectable) {
    Table rows(QStringLiteral("rows"), {QStringLiteral("N")}, {{QStringLiteral("Primeira")}, {QStringLiteral("Segunda")}});
    Report report(QStringLiteral("rel"));
    report.setDocumentName(QStringLiteral("Teste"));
    report.setDataPipeline(&rows.pipeline);
    report.header().setHeight(20);
    auto& title = report.header().add<Text>(QStringLiteral("title"));
    title.setCaption(QStringLiteral("Mapeamento"));
    title.setFont({QStringLiteral("Arial"), 14, true});
    title.setGeometry(88.9, 8.731, 104.511, 5.821);
    auto& right = report.header().add<Text>(QStringLiteral("right"));
    right.setCaption(QStringLiteral("Câmara:"));
    right.setFontSize(8);
    right.setAlignment(Alignment::Right);
    right.setGeometry(14.023, 14.0, 12.7, 3.387);
    report.detail().setHeight(6);
    auto& field = report.detail().add<DataField>(QStringLiteral("field"));
    field.setData(&rows.pipeline, QStringLiteral("N"));
    field.setFontSize(8);
    field.setGeometry(27.516, 1, 50, 3.175);
    report.footer().setHeight(8);
    auto& page = report.footer().add<SystemValue>(QStringLiteral("page"));
    page.setKind(SystemValue::Kind::PageNumberOfCount);
    page.setFontSize(8);
    page.setGeometry(169.334, 0.794, 25, 3.26);

    const auto doc = report.generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    writePdf(*doc, pdf);
    const std::vector<Word> words = readWords(pdf);

    // Left edges at 0.2 mm; tops within 0.2 mm of the font's ascent box top.
    const double left = 6.35;
    const double top = 6.35;
    const auto expectAt = [&](const QString& text, double x, double y) {
        const Word* w = wordOf(words, text);
        ASSERT_TRUE(w) << text.toStdString();
        EXPECT_NEAR(w->left, x, 0.2) << text.toStdString();
        EXPECT_NEAR(w->top, y, 0.2) << text.toStdString();
    };
    expectAt(QStringLiteral("Mapeamento"), left + 88.9, top + 8.731);
    expectAt(QStringLiteral("Primeira"), left + 27.516, top + 20 + 1);
    expectAt(QStringLiteral("Segunda"), left + 27.516, top + 26 + 1);
    const Word* camara = wordOf(words, QStringLiteral("Câmara:"));
    ASSERT_TRUE(camara);
    EXPECT_NEAR(camara->right, left + 14.023 + 12.7, 0.2);  // right-aligned
    expectAt(QStringLiteral("Página"), left + 169.334, 297 - 6.35 - 8 + 0.794);

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(fontList.contains(QStringLiteral("Liberation"))) << fontList.toStdString();
    EXPECT_FALSE(fontList.contains(QRegularExpression(QStringLiteral(R"(\bno\s+(yes|no)\s+(yes|no)\s+\d)"))))
        << "every font embedded:\n" << fontList.toStdString();
}

TEST(PdfOutput, AFileThatCannotBeWrittenIsAClearError) {
    Report report(QStringLiteral("rel"));
    const auto doc = report.generate();
    EXPECT_THROW(writePdf(*doc, QStringLiteral("/nonexistent-folder/x.pdf")), std::exception);
}

// An earlier report in a folder of its own, to be written over.
struct EarlierReport {
    EarlierReport() {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier report");
    }
    QByteArray content() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("report.pdf"));
};

// Sets a limit on the size of any file this process writes, as a full disk
// would stop it: writes beyond it fail (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

TEST(PdfOutput, AWriteThatFailsPartWayKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    Report report(QStringLiteral("rel"));
    report.title().setHeight(10);
    auto& text = report.title().add<Text>(QStringLiteral("t"));
    text.setCaption(QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    text.setGeometry(0, 0, 100, 5);
    const auto doc = report.generate();

    for (rlim_t limit : {rlim_t(0), rlim_t(512), rlim_t(4 * 1024)}) {
        EarlierReport earlier;
        try {
            const FileSizeLimit full(limit);
            writePdf(*doc, earlier.path);
            ADD_FAILURE() << "no error at a limit of " << limit;
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.target(), earlier.path);
            EXPECT_FALSE(error.reason().isEmpty());
            EXPECT_TRUE(error.message().contains(earlier.path));
        }
        EXPECT_EQ(earlier.content(), QByteArray("earlier report")) << limit;
        EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")}) << limit;
    }
    EarlierReport earlier;
    writePdf(*doc, earlier.path);  // without the limit it is replaced whole
    EXPECT_TRUE(earlier.content().startsWith("%PDF-"));
    EXPECT_GT(earlier.content().size(), 4 * 1024);  // so the limits above cut it part-way
    EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
}

TEST(PdfOutput, SigintOrSigtermWhileWritingLeavesNoTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM}) {
        EarlierReport earlier;
        const pid_t child = fork();
        if (child == 0) {
            KeptFile::removeKeptFilesOnInterrupt();
            KeptFile file(earlier.path);
            file.device().write("%PDF-1.4 part of a report");
            file.device().flush();
            std::raise(signal);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(earlier.content(), QByteArray("earlier report"));
        EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
    }
}

} // namespace
} // namespace vorda::report::test
