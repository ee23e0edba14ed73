#pragma once

#include <QString>

#include <memory>

namespace vorda::host {

// The module library loaded with the system's loader, as the host
// application loads it; unloaded when destroyed.
class ModuleLibrary {
public:
    // Throws std::runtime_error with the loader's reason.
    explicit ModuleLibrary(const QString& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // Where the module is for this program: beside it as built or deployed,
    // else the name for the loader's search path.
    static QString defaultPath();

    // The address of an export; throws std::runtime_error when missing.
    template <typename Proc>
    Proc exportOf(const char* name) const {
        return reinterpret_cast<Proc>(symbol(name));
    }

private:
    void (*symbol(const char* name) const)();

    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace vorda::host
