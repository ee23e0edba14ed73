#include "module_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vorda::host {

struct ModuleLibrary::Handle {
    void* library;
};

ModuleLibrary::ModuleLibrary(const QString& path) {
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    handle_.reset(new Handle{library});
}

ModuleLibrary::~ModuleLibrary() { dlclose(handle_->library); }

// The build tree has programs in bin/ and libraries in lib/.
QString ModuleLibrary::defaultPath() {
    const QString besideProgram = QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())
                                      .filePath(QStringLiteral("../lib/libvorda_camara.so"));
    return QFileInfo::exists(besideProgram) ? besideProgram : QStringLiteral("libvorda_camara.so");
}

void (*ModuleLibrary::symbol(const char* name) const)() {
    void* address = dlsym(handle_->library, name);
    if (!address) throw std::runtime_error(std::string("the module does not export ") + name);
    return reinterpret_cast<void (*)()>(address);
}

} // namespace vorda::host
