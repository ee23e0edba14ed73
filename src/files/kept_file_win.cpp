// Kept files on Windows: links followed, read-only files and access lists,
// owner-only creation, files that can be removed while open, commit to disk,
// replace in place.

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

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <aclapi.h>

namespace vorda::files::platform {
namespace {

QString failure(const char* step, DWORD code) {
    return QStringLiteral("%1 falhou (erro %2)").arg(QLatin1String(step)).arg(code);
}

// What a user can act on, for the failures a file operation meets in
// practice; the system's own text for the others.
QString fileFailure(DWORD code, const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("o arquivo \"%1\" está aberto em outro programa; feche-o e tente de novo").arg(name);
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("acesso negado a \"%1\"").arg(name);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("disco cheio ao gravar \"%1\"").arg(name);
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("o disco de \"%1\" está protegido contra gravação").arg(name);
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("a pasta de \"%1\" não existe").arg(name);
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("o arquivo \"%1\" não existe").arg(name);
    default:
        break;
    }
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString system = QString::fromWCharArray(text, qsizetype(length)).trimmed();
    LocalFree(text);
    return QStringLiteral("erro %1 do Windows em \"%2\"%3")
        .arg(code)
        .arg(name, system.isEmpty() ? QString() : QStringLiteral(": ") + system);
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

// A security descriptor whose access list has a single entry, the current
// user, and inherits nothing from the folder.
class OwnerOnlySecurity {
public:
    bool build(QString* reason) {
        user_ = currentUser(reason);
        if (user_.empty()) return false;
        EXPLICIT_ACCESSW access{};
        access.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
        access.grfAccessMode = SET_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access.Trustee.TrusteeType = TRUSTEE_IS_USER;
        access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid);
        PACL acl = nullptr;
        if (const DWORD error = SetEntriesInAclW(1, &access, nullptr, &acl); error != ERROR_SUCCESS) {
            *reason = failure("SetEntriesInAcl", error);
            return false;
        }
        acl_.reset(acl);
        if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION)
            || !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)
            || !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
            *reason = failure("SetSecurityDescriptorDacl", GetLastError());
            return false;
        }
        attributes_.nLength = sizeof(attributes_);
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = FALSE;
        return true;
    }
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

private:
    std::vector<unsigned char> user_;
    std::unique_ptr<ACL, decltype(&LocalFree)> acl_{nullptr, &LocalFree};
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

// Files the module writes may be removed while open (an interrupt removes
// its temporaries from another thread) and replaced by name.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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
                      : fileFailure(error, path);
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
        *reason = fileFailure(error, from);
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
        *reason = fileFailure(error, to);
        return false;
    }
    return true;
}

bool createFile(QFile& file, bool ownerOnly, QString* reason) {
    // The restricted access list is the file's from its creation on: no
    // other user can open it in between.
    OwnerOnlySecurity ownerOnlySecurity;
    if (ownerOnly && !ownerOnlySecurity.build(reason)) return false;
    const HANDLE created = CreateFileW(nativeName(file.fileName()).c_str(), GENERIC_WRITE, kShareAll,
                                       ownerOnly ? ownerOnlySecurity.attributes() : nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        *reason = fileFailure(GetLastError(), file.fileName());
        return false;
    }
    CloseHandle(created);
    return true;
}

bool openForWriting(QFile& file, const QString& path, bool append, QString* reason) {
    const HANDLE handle = CreateFileW(nativeName(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *reason = fileFailure(GetLastError(), path);
        return false;
    }
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_WRONLY | _O_BINARY | (append ? _O_APPEND : 0));
    if (descriptor == -1) {
        CloseHandle(handle);
        *reason = QStringLiteral("_open_osfhandle falhou");
        return false;
    }
    if (!file.open(descriptor, QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::NotOpen),
                   QFileDevice::AutoCloseHandle)) {
        _close(descriptor);
        *reason = file.errorString();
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
    if (MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The file in the way is the one replaced (or, for a missing one, the
    // source). A file open in another program without leave to be removed
    // refuses its replacement as access denied.
    const DWORD error = GetLastError();
    *reason = error == ERROR_ACCESS_DENIED
                  ? QStringLiteral("acesso negado a \"%1\": o arquivo pode estar aberto em outro programa; "
                                   "feche-o e tente de novo")
                        .arg(QDir::toNativeSeparators(to))
                  : fileFailure(error, error == ERROR_FILE_NOT_FOUND ? from : to);
    return false;
}

// What is guaranteed: the new file's data was committed (syncFile) before
// the rename, so after a crash the name holds either the earlier file or the
// whole new one, never a part. Whether the rename itself survives a crash
// that follows at once is the file system's journal's affair: for a rename
// on one volume Windows offers no call that waits for it (the write-through
// flag above only matters for a move across volumes, done as a copy), and a
// folder cannot be flushed without administrator rights.
void syncFolder(const QString&) {}

QByteArray nativePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return QByteArray(reinterpret_cast<const char*>(native.utf16()), (native.size() + 1) * qsizetype(sizeof(wchar_t)));
}

void removeFile(const char* nativePath) { DeleteFileW(reinterpret_cast<const wchar_t*>(nativePath)); }

} // namespace vorda::files::platform
