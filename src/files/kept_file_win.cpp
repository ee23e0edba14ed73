// Kept files on Windows: owner-only creation, commit to disk, replace in
// place.
#include "files/kept_file_platform.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <io.h>
#include <windows.h>
#include <aclapi.h>

namespace vorda::files::platform {
namespace {

QString failure(const char* step, DWORD code) {
    return QStringLiteral("%1 falhou (erro %2)").arg(QLatin1String(step)).arg(code);
}

// The user the process runs as, from its access token; empty with the reason on failure.
std::vector<unsigned char> currentUser(QString* reason) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        *reason = failure("OpenProcessToken", GetLastError());
        return {};
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(token, &CloseHandle);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        *reason = failure("GetTokenInformation", GetLastError());
        return {};
    }
    return user;
}

// An access list with a single entry, the current user, that inherits
// nothing from the folder.
bool restrictToOwner(const QString& path, QString* reason) {
    std::vector<unsigned char> user = currentUser(reason);
    if (user.empty()) return false;
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);

    PACL acl = nullptr;
    if (const DWORD error = SetEntriesInAclW(1, &access, nullptr, &acl); error != ERROR_SUCCESS) {
        *reason = failure("SetEntriesInAcl", error);
        return false;
    }
    const std::unique_ptr<void, decltype(&LocalFree)> freer(acl, &LocalFree);
    // A protected list replaces what the file inherited from its folder.
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (const DWORD error = SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT,
                                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, acl, nullptr);
        error != ERROR_SUCCESS) {
        *reason = failure("SetNamedSecurityInfo", error);
        return false;
    }
    return true;
}

} // namespace

bool createFile(QFile& file, bool ownerOnly, QString* reason) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *reason = file.errorString();
        return false;
    }
    file.close();
    // Narrowed while still empty, before anything is written to it.
    if (ownerOnly && !restrictToOwner(file.fileName(), reason)) {
        file.remove();
        return false;
    }
    return true;
}

bool syncFile(QFile& file, QString* reason) {
    if (_commit(file.handle()) == 0) return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool replaceFile(const QString& from, const QString& to, QString* reason) {
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *reason = failure("MoveFileEx", GetLastError());
    return false;
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
void syncFolder(const QString&) {}

QByteArray nativePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return QByteArray(reinterpret_cast<const char*>(native.utf16()), (native.size() + 1) * qsizetype(sizeof(wchar_t)));
}

void removeFile(const char* nativePath) { DeleteFileW(reinterpret_cast<const wchar_t*>(nativePath)); }

} // namespace vorda::files::platform
