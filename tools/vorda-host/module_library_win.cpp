#include "module_library.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace vorda::host {

namespace {

std::string systemMessage(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

} // namespace

struct ModuleLibrary::Handle {
    HMODULE library;
};

ModuleLibrary::ModuleLibrary(const QString& path) {
    // Given a folder, the DLLs the module needs (Qt, SQLite, the runtime)
    // are searched for beside the module first; that needs a full path.
    const bool inFolder = path.contains(u'/') || path.contains(u'\\');
    const QString target = inFolder ? QFileInfo(path).absoluteFilePath() : path;
    const std::wstring native = QDir::toNativeSeparators(target).toStdWString();
    HMODULE library = LoadLibraryExW(native.c_str(), nullptr, inFolder ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
    if (!library) throw std::runtime_error("cannot load the module: " + systemMessage(GetLastError()));
    handle_.reset(new Handle{library});
}

ModuleLibrary::~ModuleLibrary() { FreeLibrary(handle_->library); }

// The loader looks in the program's folder first, where the module is built
// and deployed.
QString ModuleLibrary::defaultPath() { return QStringLiteral("vorda_camara.dll"); }

void (*ModuleLibrary::symbol(const char* name) const)() {
    const FARPROC address = GetProcAddress(handle_->library, name);
    if (!address) throw std::runtime_error(std::string("the module does not export ") + name);
    return reinterpret_cast<void (*)()>(address);
}

} // namespace vorda::host
