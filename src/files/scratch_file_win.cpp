// Scratch files on Windows: delete-on-close, so that a run ended from outside
// (Task Manager, a crash) leaves none of the report's data behind.

#include "files/scratch_file.h"

#include <QDir>
#include <QRandomGenerator>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vorda::files {

std::unique_ptr<QFile> openScratchFile(QString* reason) {
    const QString folder = QDir::tempPath();
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir::toNativeSeparators(
            folder + QStringLiteral("/vorda-") + QString::number(QRandomGenerator::global()->generate(), 36)
            + QStringLiteral(".tmp"));
        const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                                          0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS) continue;
            break;
        }
        const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDWR | _O_BINARY);
        if (descriptor == -1) {
            CloseHandle(handle);
            *reason = QStringLiteral("_open_osfhandle falhou");
            return nullptr;
        }
        auto file = std::make_unique<QFile>();
        if (file->open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) return file;
        _close(descriptor);
        *reason = file->errorString();
        return nullptr;
    }
    *reason = QStringLiteral("não foi possível criar um arquivo temporário em \"%1\" (erro %2 do Windows)")
                  .arg(QDir::toNativeSeparators(folder))
                  .arg(error);
    return nullptr;
}

} // namespace vorda::files
