#include "owner_only_check.h"

#include <QDir>

#include <windows.h>
#include <aclapi.h>

#include <memory>
#include <vector>

namespace vorda::test {

namespace {

std::vector<unsigned char> currentUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(token, &CloseHandle);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return user;
}

} // namespace

bool onlyOwnerHasAccess(const QString& path) {
    const std::vector<unsigned char> user = currentUser();
    if (user.empty()) return false;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (GetNamedSecurityInfoW(native.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                              nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<void, decltype(&LocalFree)> freer(descriptor, &LocalFree);

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!acl || !GetSecurityDescriptorControl(descriptor, &control, &revision) || !(control & SE_DACL_PROTECTED)
        || acl->AceCount != 1)
        return false;
    void* entry = nullptr;
    if (!GetAce(acl, 0, &entry)) return false;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    return allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE
        && EqualSid(const_cast<DWORD*>(&allowed->SidStart),
                    reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
}

std::optional<QString> ownerOnlyCannotBeChecked() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll && GetProcAddress(ntdll, "wine_get_version"))
        return QStringLiteral("Wine keeps no access lists on files; checked on Windows only");
    return std::nullopt;
}

} // namespace vorda::test
