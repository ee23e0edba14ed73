// A spreadsheet on Windows where neither the target's folder nor the
// temporary folder has a name in the ANSI code page (libxlsxwriter opens
// files by narrow names).
#include "report/output/xlsx_package_check.h"
#include "report/output/xlsx_workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

namespace vorda::report::test {
namespace {

// TMP and TEMP, which the system's temporary folder comes from, set with wide names for the test's span.
class TemporaryFolderSetTo {
public:
    explicit TemporaryFolderSetTo(const QString& folder) {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            wchar_t value[MAX_PATH * 4] = {};
            const DWORD length = GetEnvironmentVariableW(name, value, DWORD(std::size(value)));
            saved_.push_back(length > 0 ? std::wstring(value, length) : std::wstring());
            SetEnvironmentVariableW(name, QDir::toNativeSeparators(folder).toStdWString().c_str());
        }
    }
    ~TemporaryFolderSetTo() {
        SetEnvironmentVariableW(L"TMP", saved_[0].empty() ? nullptr : saved_[0].c_str());
        SetEnvironmentVariableW(L"TEMP", saved_[1].empty() ? nullptr : saved_[1].c_str());
    }
    TemporaryFolderSetTo(const TemporaryFolderSetTo&) = delete;
    TemporaryFolderSetTo& operator=(const TemporaryFolderSetTo&) = delete;

private:
    std::vector<std::wstring> saved_;
};

TEST(XlsxWorkbookWindows, AFolderOrTemporaryFolderOutsideTheAnsiCodePageWorks) {
    QTemporaryDir root;
    // Letters of no single-byte code page together.
    const QString folder = root.filePath(QStringLiteral("Relatórios 東京 Ωμέγα"));
    const QString temporary = folder + QStringLiteral("/Temporários 東京");
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QString target = folder + QStringLiteral("/mapa 東京.xlsx");
    {
        const TemporaryFolderSetTo set(temporary);
        ASSERT_EQ(QDir::tempPath(), temporary);
        XlsxWorkbook book(target);
        XlsxSheet& sheet = book.addSheet(QStringLiteral("Carcaças"));
        for (int row = 0; row < 100; ++row) sheet.writeText(row, 0, QStringLiteral("Câmara 東京"));
        book.commit();
    }
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(4) == QByteArray("PK\x03\x04", 4));
    EXPECT_EQ(xlsxPackageFault(target), QString());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"mapa 東京.xlsx"});
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

} // namespace
} // namespace vorda::report::test
