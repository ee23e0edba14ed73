// The PDF output on a full disk (a file-size limit, POSIX only).
#include "report/output/pdf_output.h"
#include "report/report.h"
#include "report/report_error.h"

#include "earlier_file.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vorda::report::test {
namespace {

using vorda::test::EarlierFile;
using vorda::test::FileSizeLimit;

TEST(PdfOutputPosix, AWriteThatFailsPartWayKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    Report report(QStringLiteral("rel"));
    report.title().setHeight(10);
    auto& text = report.title().add<Text>(QStringLiteral("t"));
    text.setCaption(QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    text.setGeometry(0, 0, 100, 5);
    const auto doc = report.generate();

    for (std::uint64_t limit : {0, 512, 4 * 1024}) {
        EarlierFile earlier;
        try {
            const FileSizeLimit full(limit);
            writePdf(*doc, earlier.path);
            ADD_FAILURE() << "no error at a limit of " << limit;
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.target(), earlier.path);
            EXPECT_FALSE(error.reason().isEmpty());
            EXPECT_TRUE(error.message().contains(earlier.path));
        }
        EXPECT_TRUE(earlier.untouched()) << limit << ": " << earlier.files().join(u' ').toStdString();
    }
    EarlierFile earlier;
    writePdf(*doc, earlier.path);  // without the limit it is replaced whole
    EXPECT_TRUE(earlier.content().startsWith("%PDF-"));
    EXPECT_GT(earlier.content().size(), 4 * 1024);  // so the limits above cut it part-way
    EXPECT_EQ(earlier.files(), QStringList{QStringLiteral("report.pdf")});
}

} // namespace
} // namespace vorda::report::test
