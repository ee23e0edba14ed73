// A spreadsheet whose temporary files cannot be written (a full temporary
// folder, as a file-size limit), and the temporary files of workbooks that
// are dropped or fail: POSIX only (the limit, /proc/self/fd).
#include "report/output/xlsx_workbook.h"
#include "report/report_error.h"

#include "earlier_file.h"
#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace vorda::report::test {
namespace {

using vorda::test::EarlierFile;
using vorda::test::FileSizeLimit;

constexpr int kSheets = 3;
constexpr int kRows = 20000;

int openDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// Rows that compress well: the package stays far smaller than a sheet's rows.
void fill(XlsxWorkbook& book) {
    const QString text = QStringLiteral("Câmara 101 - Resfriamento ").repeated(8);
    for (int s = 0; s < kSheets; ++s) {
        XlsxSheet& sheet = book.addSheet(QStringLiteral("Folha %1").arg(s + 1));
        for (int row = 0; row < kRows; ++row) {
            sheet.writeText(row, 0, text);
            sheet.writeNumber(row, 1, row % 10);
        }
    }
}

// The size of a part of a package written without zip64 fields, from its central directory.
quint32 partSize(const QString& path, const QByteArray& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    const auto field = [&bytes](qsizetype at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | quint8(bytes[at + i]);
        return value;
    };
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
        if (bytes.mid(at + 46, field(at + 28, 2)) == name) return field(at + 24, 4);
    return 0;
}

// The system's temporary folder for the test: a folder of its own, to find it empty afterwards.
class XlsxWorkbookPosix : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary_.path()));
    }
    void TearDown() override { qputenv("TMPDIR", saved_); }
    QStringList leftInTemporaryFolder() const {
        return QDir(temporary_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir temporary_;
    QByteArray saved_;
};

// libxlsxwriter writes a streamed sheet's rows, and each part while it
// assembles the package, to temporary files without checking the writes.
TEST_F(XlsxWorkbookPosix, AFullTemporaryFolderIsAnErrorAndKeepsTheEarlierFile) {
    // Without a limit: how large the first sheet's part is.
    std::uint64_t sheetSize = 0;
    {
        EarlierFile whole(QStringLiteral("mapa.xlsx"));
        XlsxWorkbook book(whole.path);
        fill(book);
        book.commit();
        sheetSize = partSize(whole.path, "xl/worksheets/sheet1.xml");
        ASSERT_GT(sheetSize, 2u * 1024 * 1024);
        ASSERT_LT(QFileInfo(whole.path).size(), 1024 * 1024);  // so the limits below stop the temporary files only
    }
    struct Case {
        const char* name;
        std::uint64_t limit;
    };
    const Case cases[] = {
        // The rows outgrow it while they are written.
        {"RowsCutWhileWritten", 1024 * 1024},
        // The rows fit; the sheet's part, the rows with the sheet's start and end, does not.
        {"SheetCutWhileAssembled", sheetSize - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EarlierFile earlier(QStringLiteral("mapa.xlsx"));
        const int descriptors = openDescriptors();
        try {
            XlsxWorkbook book(earlier.path);
            const FileSizeLimit full(c.limit);
            fill(book);
            book.commit();
            ADD_FAILURE() << "no error";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.target(), earlier.path);
            EXPECT_TRUE(error.reason().contains(QDir::toNativeSeparators(temporary_.path())))
                << error.message().toStdString();
        }
        EXPECT_TRUE(earlier.untouched()) << earlier.files().join(u' ').toStdString();
        EXPECT_EQ(leftInTemporaryFolder(), QStringList());
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// Each streamed sheet holds a temporary file open until the library reads it
// into the package; a workbook that never gets that far closes them itself.
TEST_F(XlsxWorkbookPosix, AWorkbookDroppedOrFailingLeavesNoTemporaryFileOpen) {
    struct Case {
        const char* name;
        std::function<void(XlsxWorkbook&, EarlierFile&)> end;
    };
    const Case cases[] = {
        {"DroppedUnfinished", [](XlsxWorkbook&, EarlierFile&) {}},
        // The package cannot be created: the library fails before it reads any sheet.
        {"CommitFailsBeforeTheSheets",
         [](XlsxWorkbook& book, EarlierFile& earlier) {
             ASSERT_TRUE(QDir(earlier.dir.path()).removeRecursively());
             EXPECT_THROW(book.commit(), FileWriteError);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EarlierFile earlier(QStringLiteral("mapa.xlsx"));
        const int descriptors = openDescriptors();
        for (int run = 0; run < 3; ++run) {
            ASSERT_TRUE(QDir().mkpath(earlier.dir.path()));
            XlsxWorkbook book(earlier.path);
            fill(book);
            c.end(book, earlier);
        }
        EXPECT_EQ(openDescriptors(), descriptors);
        EXPECT_EQ(leftInTemporaryFolder(), QStringList());
    }
}

} // namespace
} // namespace vorda::report::test
