#include "owner_only_file.h"

#include <QDir>

#include <windows.h>
#include <aclapi.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vorda::demo {

namespace {

[[noreturn]] void fail(const QString& path, const char* step, DWORD code) {
    throw std::runtime_error(
        QStringLiteral("cannot restrict %1: %2 failed (error %3)").arg(path).arg(QLatin1String(step)).arg(code).toStdString());
}

// The user the process runs as, from its access token.
std::vector<unsigned char> currentUser(const QString& path) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) fail(path, "OpenProcessToken", GetLastError());
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(token, &CloseHandle);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size))
        fail(path, "GetTokenInformation", GetLastError());
    return user;
}

} // namespace

void restrictToOwner(const QString& path) {
    std::vector<unsigned char> user = currentUser(path);
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);

    PACL acl = nullptr;
    if (const DWORD error = SetEntriesInAclW(1, &access, nullptr, &acl); error != ERROR_SUCCESS)
        fail(path, "SetEntriesInAcl", error);
    const std::unique_ptr<void, decltype(&LocalFree)> freer(acl, &LocalFree);
    // A protected list replaces what the file inherited from its folder.
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (const DWORD error = SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT,
                                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, acl, nullptr);
        error != ERROR_SUCCESS)
        fail(path, "SetNamedSecurityInfo", error);
}

} // namespace vorda::demo
