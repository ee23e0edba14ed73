// A synthetic report written to PDF and read back as a user's reader sees it.
#include "report/output/pdf_output.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_THROW(writePdf(*doc, QStringLiteral("/nonexistent-folder/x.pdf")), FileWriteError);
}

} // namespace
} // namespace vorda::report::test
