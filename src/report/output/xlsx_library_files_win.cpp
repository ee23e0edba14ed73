// libxlsxwriter's files on Windows: narrow names that the C run-time finds
// whatever the ANSI code page, and the finished file copied in with wide names.
#include "report/output/xlsx_library_files.h"

#include "files/kept_file.h"
#include "report/report_error.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <string>
#include <vector>

#include <windows.h>

namespace vorda::report {
namespace {

std::wstring wideName(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// `name` in the code page of the narrow file functions; empty when a
// character has no place in it (never replaced by a look-alike, which would
// name another file).
QByteArray inFileCodePage(const std::wstring& name) {
    if (name.empty()) return {};
    const UINT codePage = AreFileApisANSI() ? GetACP() : GetOEMCP();
    // UTF-8 holds every character, and takes neither flags nor a default character.
    const bool utf8 = codePage == CP_UTF8;
    BOOL lossy = FALSE;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(codePage, flags, name.c_str(), int(name.size()), nullptr, 0, nullptr,
                                           utf8 ? nullptr : &lossy);
    if (length <= 0 || lossy) return {};
    QByteArray narrow(length, Qt::Uninitialized);
    WideCharToMultiByte(codePage, flags, name.c_str(), int(name.size()), narrow.data(), length, nullptr,
                        utf8 ? nullptr : &lossy);
    return lossy ? QByteArray() : narrow;
}

// The narrow name of an existing folder: its own, else its short (8.3) name,
// which the file system makes of ASCII characters where it keeps short names.
QByteArray narrowFolder(const QString& folder) {
    const std::wstring wide = wideName(folder);
    if (QByteArray narrow = inFileCodePage(wide); !narrow.isEmpty()) return narrow;
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> shortName(size);
    const DWORD length = GetShortPathNameW(wide.c_str(), shortName.data(), size);
    if (length == 0 || length >= size) return {};
    return inFileCodePage(std::wstring(shortName.data(), length));
}

} // namespace

XlsxLibraryFiles::XlsxLibraryFiles(files::KeptFile& file) : file_(file) {
    const QString folder = QDir::tempPath();
    const auto fail = [&](const QString& reason) { throw FileWriteError(file.target(), reason); };
    temporaryFolder_ = narrowFolder(folder);
    if (temporaryFolder_.isEmpty())
        fail(QStringLiteral("a pasta temporária \"%1\" não tem um nome que a gravação de planilhas aceite; "
                            "indique outra pasta na variável TEMP")
                 .arg(QDir::toNativeSeparators(folder)));
    // A name of our own in that folder, made here so that no other run takes it.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && output_.isEmpty(); ++attempt) {
        const QString name =
            QStringLiteral("vorda-planilha-") + QString::number(QRandomGenerator::global()->generate(), 36)
            + QStringLiteral(".xlsx");
        const QString path = folder + QLatin1Char('/') + name;
        const HANDLE created = CreateFileW(wideName(path).c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (created == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS) continue;
            break;
        }
        CloseHandle(created);
        // Removed with the kept file's temporary file, on failure and on an interrupt.
        throwingReportErrors([&] { file.alsoRemove(path); });
        outputPath_ = path;
        output_ = temporaryFolder_ + '\\' + name.toLatin1();
    }
    if (output_.isEmpty())
        fail(QStringLiteral("não foi possível criar um arquivo temporário em \"%1\" (erro %2 do Windows)")
                 .arg(QDir::toNativeSeparators(folder))
                 .arg(error));
}

void XlsxLibraryFiles::deliver() {
    QFile written(outputPath_);
    if (!written.open(QIODevice::ReadOnly))
        throw FileWriteError(file_.target(), QStringLiteral("não foi possível ler \"%1\": %2")
                                                 .arg(QDir::toNativeSeparators(outputPath_), written.errorString()));
    throwingReportErrors([&] {
        for (;;) {
            const QByteArray bytes = written.read(256 * 1024);
            if (bytes.isEmpty()) break;
            file_.write(bytes);
        }
        file_.check();
    });
    if (written.error() != QFileDevice::NoError)
        throw FileWriteError(file_.target(), QStringLiteral("não foi possível ler \"%1\": %2")
                                                 .arg(QDir::toNativeSeparators(outputPath_), written.errorString()));
    written.close();
    QFile::remove(outputPath_);
}

} // namespace vorda::report
