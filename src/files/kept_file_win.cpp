// Kept files on Windows: links followed, read-only files and access lists,
// owner-only creation, commit to disk, replace in place.

// GetFinalPathNameByHandleW is declared from Windows Vista on; Qt 6 needs
// Windows 10 anyway. Set before any header, as the toolchain may default lower.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0A00
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif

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

std::wstring nativeName(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// A file system that keeps no access lists (FAT) has none to copy.
bool keepsNoAccessLists(DWORD error) { return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION; }

} // namespace

bool finalPath(const QString& path, QString* resolved, QString* reason) {
    const std::wstring native = nativeName(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    // Of a link, GetFileAttributesW tells the link's own attributes.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        *resolved = path;
        return true;
    }
    // Opened for no access at all, only to ask where the link leads.
    const HANDLE file = CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        *reason = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                      ? QStringLiteral("é um link simbólico para um arquivo que não existe")
                      : failure("CreateFile", error);
        return false;
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, &CloseHandle);
    // The first call tells the size, terminator included; the second the length, without it.
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    std::vector<wchar_t> name(size + 1);
    const DWORD length = size == 0 ? 0 : GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), flags);
    if (length == 0 || length >= name.size()) {
        *reason = failure("GetFinalPathNameByHandle", GetLastError());
        return false;
    }
    // The answer has the \\?\ prefix ("\\?\C:\...", "\\?\UNC\server\..."): taken off for Qt.
    QString named = QString::fromWCharArray(name.data(), qsizetype(length));
    if (named.startsWith(QLatin1String("\\\\?\\UNC\\"))) named = QStringLiteral("\\\\") + named.mid(8);
    else if (named.startsWith(QLatin1String("\\\\?\\"))) named = named.mid(4);
    *resolved = QDir::fromNativeSeparators(named);
    return true;
}

bool isReadOnly(const QString& path) {
    const DWORD attributes = GetFileAttributesW(nativeName(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool copyAccess(const QString& from, const QString& to, QString* reason) {
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (const DWORD error = GetNamedSecurityInfoW(nativeName(from).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, &acl, nullptr, &descriptor);
        error != ERROR_SUCCESS) {
        if (keepsNoAccessLists(error)) return true;
        *reason = failure("GetNamedSecurityInfo", error);
        return false;
    }
    const std::unique_ptr<void, decltype(&LocalFree)> freer(descriptor, &LocalFree);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        *reason = failure("GetSecurityDescriptorControl", GetLastError());
        return false;
    }
    // A list that inherits from the folder goes on inheriting; a protected one stays protected.
    const SECURITY_INFORMATION inheritance =
        (control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
    std::wstring target = nativeName(to);
    if (const DWORD error = SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                                                  nullptr, nullptr, acl, nullptr);
        error != ERROR_SUCCESS && !keepsNoAccessLists(error)) {
        *reason = failure("SetNamedSecurityInfo", error);
        return false;
    }
    return true;
}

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
