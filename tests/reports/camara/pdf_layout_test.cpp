// The report's PDF read back with pdftotext: texts stand where the layout
// puts them, to 0.3 mm (left edge for left-aligned texts, right edge for
// right-aligned ones, centre for centred ones; top of the text box).

#include "chamber_fixture.h"
#include "pdf_words.h"
#include "report/output/pdf_output.h"
#include "reports/camara/chamber_report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vorda::camara::test {
namespace {

constexpr double kMargin = 6.35;
constexpr double kPageHeaderTop = kMargin;
constexpr double kChamberHeaderTop = kMargin + 36.777;
constexpr double kSummaryTitleTop = kChamberHeaderTop + 3.175;
constexpr double kTolerance = 0.3;

enum class Edge { Left, Right, Centre };

struct Placed {
    const char* element;
    const char* firstWord;  // the text's first word; its line's last word for right edges
    Edge edge;
    double x;    // within the band
    double top;  // within the band
    double bandTop;
};

// The words of the line that starts at or around `top` and holds `firstWord`.
struct TextSpan {
    double left = 0, right = 0, top = 0;
    bool found = false;
};

TextSpan findSpan(const std::vector<PdfWord>& words, int page, const QString& firstWord, double top, Edge edge) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PdfWord& w = words[i];
        if (w.page != page || w.text != firstWord || std::abs(w.rect.top() - top) > 1.0) continue;
        TextSpan span{w.rect.left(), w.rect.right(), w.rect.top(), true};
        // A centred text spans the words that follow it closely on its line.
        for (std::size_t j = i + 1; edge == Edge::Centre && j < words.size(); ++j) {
            if (words[j].line != w.line || words[j].page != page || words[j].rect.left() - span.right > 2.0) break;
            span.right = words[j].rect.right();
        }
        return span;
    }
    return {};
}

void expectPlaced(const std::vector<PdfWord>& words, int page, const Placed& p) {
    const double top = p.bandTop + p.top;
    const TextSpan span = findSpan(words, page, QString::fromUtf8(p.firstWord), top, p.edge);
    ASSERT_TRUE(span.found) << p.element;
    const double x = p.edge == Edge::Left ? span.left : p.edge == Edge::Right ? span.right : (span.left + span.right) / 2;
    EXPECT_NEAR(x, kMargin + p.x, kTolerance) << p.element;
    EXPECT_NEAR(span.top, top, kTolerance) << p.element;
}

class PdfLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture_ = new ChamberFixture;
        ChamberReport report;
        report.readEmissionSetting(1);
        report.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {"101"}, {});
        const auto document = report.generate();
        pageCount_ = document->pageCount();
        const QString pdf = dir_->filePath(QStringLiteral("layout.pdf"));
        report::writePdf(*document, pdf);
        words_ = readPdfWords(pdf);
    }
    static void TearDownTestSuite() { delete fixture_; }

    static inline ChamberFixture* fixture_ = nullptr;
    static inline QTemporaryDir* dir_ = new QTemporaryDir;
    static inline std::vector<PdfWord> words_;
    static inline int pageCount_ = 0;
};

TEST_F(PdfLayout, PageHeaderElements) {
    const Placed placed[] = {
        {"ppLabel11", "Mapeamento", Edge::Left, 88.900, 8.731, kPageHeaderTop},
        {"ppLabel13", "Produção:", Edge::Right, 2.381 + 24.342, 17.198, kPageHeaderTop},
        {"ppDBText5", "10", Edge::Left, 27.516, 17.198, kPageHeaderTop},
        {"ppLabel14", "Abate:", Edge::Right, 3.440 + 23.283, 20.902, kPageHeaderTop},
        {"ppDBText8", "15/03/2024", Edge::Left, 27.516, 20.902, kPageHeaderTop},
        {"ppLabel3", "Câmara:", Edge::Right, 14.023 + 12.700, 24.606, kPageHeaderTop},
        {"pplblCamara", "101", Edge::Left, 27.517, 24.606, kPageHeaderTop},
        {"ppLabel4", "Procedência:", Edge::Right, 5.821 + 20.902, 28.310, kPageHeaderTop},
        {"pplblProcedencia", "<Todas>", Edge::Left, 27.517, 28.310, kPageHeaderTop},
        {"ppDBText18", "Cidade-SP", Edge::Right, 78.846 + 106.892, 32.015, kPageHeaderTop},
        {"ppLabel22", "R08", Edge::Right, 187.590 + 7.112, 30.427, kPageHeaderTop},
    };
    for (const Placed& p : placed) expectPlaced(words_, 0, p);
}

TEST_F(PdfLayout, ChamberHeaderElements) {
    const Placed placed[] = {
        {"ppLabel24", "Câmara:", Edge::Right, 3.440 + 11.377, 1.058, kChamberHeaderTop},
        {"ppDBText20", "1", Edge::Left, 15.610, 1.058, kChamberHeaderTop},
        {"ppDBText19", "SEM", Edge::Centre, 162.190 + 32.279 / 2, 1.058, kChamberHeaderTop},
        {"ppLabel26", "Fechamento:", Edge::Right, 2.117 + 26.194, 6.350, kChamberHeaderTop},
        {"ppDBText22", "15/03/2024", Edge::Left, 29.898, 6.350, kChamberHeaderTop},
        {"ppLabel18", "Número", Edge::Left, 111.919, 6.350, kChamberHeaderTop},
        {"ppDBText17", "91", Edge::Right, 161.132 + 14.288, 6.350, kChamberHeaderTop},
        {"ppLabel19", "Identificação", Edge::Left, 111.919, 10.319, kChamberHeaderTop},
    };
    for (const Placed& p : placed) expectPlaced(words_, 0, p);
}

TEST_F(PdfLayout, SummaryElements) {
    const int last = pageCount_ - 1;
    const double firstRowTop = kSummaryTitleTop + 8.467;
    const Placed placed[] = {
        {"ppLabel41", "Câmara", Edge::Left, 2.646, 2.646, kSummaryTitleTop},
        {"ppLabel2", "Classificação", Edge::Left, 57.150, 2.646, kSummaryTitleTop},
        {"ppLabel1", "Conforme", Edge::Centre, 79.375 + 21.431 / 2, 2.646, kSummaryTitleTop},
        {"ppLabel42", "Total", Edge::Right, 116.152 + 6.615, 2.646, kSummaryTitleTop},
        {"ppLabel43", "Desclassificadas", Edge::Left, 125.148, 2.646, kSummaryTitleTop},
        {"ppLabel44", "Habilitadas", Edge::Left, 160.602, 2.646, kSummaryTitleTop},
        {"ppDBText32", "1", Edge::Left, 2.646, 0.529, firstRowTop},
        {"ppDBText2", "A", Edge::Centre, 56.092 + 20.638 / 2, 0.794, firstRowTop},
    };
    for (const Placed& p : placed) expectPlaced(words_, last, p);
}

// Lot numbers of three digits are wider than their 3.175 mm field at 7 pt:
// they print whole, inside the field, in a smaller font (they were cut to
// ".00" at the field's left edge).
TEST(PdfLotNumbers, ThreeDigitLotsPrintWholeInsideTheirField) {
    ChamberFixture fixture;
    fixture.database().admin().exec(QStringLiteral("UPDATE LOTE_ABATE SET SEQUENCIA = SEQUENCIA + 99 WHERE SEQUENCIA IN (1, 2)"));
    ChamberReport report;
    report.readEmissionSetting(1);
    report.prepareRun(ChamberFixture::kLine, ChamberFixture::kDay, {"101"}, {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lots.pdf"));
    report::writePdf(*report.generate(), pdf);
    const std::vector<PdfWord> words = readPdfWords(pdf);

    // Each lot's field in one of the list's eight columns.
    constexpr double kSubReportLeft = 146.315, kSubReportTop = 10.054, kFieldLeft = 0.794, kFieldWidth = 3.175;
    constexpr double kColumnLefts[] = {3.810, 8.842, 13.874, 18.905, 23.937, 28.969, 34.001, 39.032};
    const double rowTop = kChamberHeaderTop + kSubReportTop;
    for (const char* lot : {"100", "101"}) {
        SCOPED_TRACE(lot);
        const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.page == 0 && w.text == QLatin1String(lot) && w.rect.center().y() > rowTop &&
                   w.rect.center().y() < rowTop + 3.969;
        });
        ASSERT_NE(word, words.end());
        double fieldLeft = 0;
        for (double column : kColumnLefts) {
            const double left = kMargin + kSubReportLeft + column + kFieldLeft;
            if (std::abs(word->rect.right() - (left + kFieldWidth)) < kFieldWidth / 2) fieldLeft = left;
        }
        ASSERT_GT(fieldLeft, 0) << word->rect.right();
        EXPECT_GE(word->rect.left(), fieldLeft - 0.05);
        EXPECT_NEAR(word->rect.right(), fieldLeft + kFieldWidth, 0.1);
    }
}

} // namespace
} // namespace vorda::camara::test
