// A build machine's tool (pdftotext, pdffonts) for the Windows tests under
// Wine, as a Windows program of the same name. Wine starts a Unix program from
// a Windows one without the standard handles the caller gave it and without a
// process to wait for, so this program runs the tool through a script
// (unix-tool-run) that writes its output to files and a status file last; it
// waits for the status, then passes the output on through its own handles and
// ends with the tool's exit code.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Wine's own call from a Windows path to the Unix one (UTF-8, on Wine's heap).
using UnixNameFunction = char* (*)(const wchar_t*);

std::string unixName(const std::wstring& windowsPath) {
    static const auto function = reinterpret_cast<UnixNameFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!function) {
        std::fputs("wine tool: this wrapper runs only under Wine\n", stderr);
        std::exit(2);
    }
    char* name = function(windowsPath.c_str());
    if (!name) {
        std::fprintf(stderr, "wine tool: no Unix path for %ls\n", windowsPath.c_str());
        std::exit(2);
    }
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), result.data(), size);
    return result;
}

bool isDrivePath(const std::wstring& argument) {
    return argument.size() > 2 && iswalpha(argument[0]) && argument[1] == L':'
           && (argument[2] == L'\\' || argument[2] == L'/');
}

// One argument of a Windows command line, which Wine splits the same way.
std::wstring quoted(const std::wstring& argument) {
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

std::wstring temporaryFile() {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"ptt", 0, name)) {
        std::fputs("wine tool: cannot make a temporary file\n", stderr);
        std::exit(2);
    }
    return name;
}

// False when the file cannot be read whole or the target takes less.
bool copyTo(const std::wstring& path, HANDLE target) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[65536];
    bool copied = true;
    for (;;) {
        DWORD read = 0;
        DWORD written = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) copied = false;
        if (!copied || read == 0) break;
        if (!WriteFile(target, buffer, read, &written, nullptr) || written != read) copied = false;
    }
    CloseHandle(file);
    return copied;
}

DWORD fileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 1) return 2;

    // The script lies beside this program, whose name names the tool.
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return 2;
    const std::wstring path(self, length);
    const std::size_t folderEnd = path.find_last_of(L"\\/") + 1;
    const std::wstring script = path.substr(0, folderEnd) + L"unix-tool-run";
    const std::wstring tool = path.substr(folderEnd, path.rfind(L'.') - folderEnd);

    // The script takes the three files and the tool first, then the tool's
    // arguments with drive paths as Unix paths.
    const std::wstring out = temporaryFile(), err = temporaryFile(), status = temporaryFile();
    std::wstring commandLine = quoted(script);
    for (const std::wstring& file : {out, err, status}) commandLine += L" " + quoted(wide(unixName(file)));
    commandLine += L" " + quoted(tool);
    for (int i = 1; i < count; ++i) {
        const std::wstring argument(arguments[i]);
        commandLine += L" " + quoted(isDrivePath(argument) ? wide(unixName(argument)) : argument);
    }
    LocalFree(arguments);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(script.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "wine tool: cannot start %ls (error %lu)\n", script.c_str(), GetLastError());
        return 2;
    }
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);

    // The status file is renamed into place when the tool has ended.
    for (int waited = 0; fileSize(status) == 0; waited += 10) {
        if (waited > 300'000) {
            std::fputs("wine tool: no answer after 5 minutes\n", stderr);
            return 2;
        }
        Sleep(10);
    }
    const bool passedOn = copyTo(out, GetStdHandle(STD_OUTPUT_HANDLE)) && copyTo(err, GetStdHandle(STD_ERROR_HANDLE));
    int exitCode = 2;
    if (FILE* file = _wfopen(status.c_str(), L"r")) {
        if (std::fscanf(file, "%d", &exitCode) != 1) exitCode = 2;
        std::fclose(file);
    }
    for (const std::wstring& file : {out, err, status}) DeleteFileW(file.c_str());
    if (!passedOn) {
        std::fputs("wine tool: the tool's output could not be passed on\n", stderr);
        return 2;
    }
    return exitCode;
}
