#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

namespace vorda::host {

// A failure of an export as the Windows module hands it to its host: the
// message (UTF-8 here) and the ORA number, 0 where there is none.
class ModuleFailure : public std::runtime_error {
public:
    ModuleFailure(const std::string& message, int oraNumber) : std::runtime_error(message), oraNumber_(oraNumber) {}
    int oraNumber() const { return oraNumber_; }

private:
    int oraNumber_;
};

// Calls an export of the module. A failure leaves it as a C++ exception on
// every platform: on Windows the module raises its structured exception,
// which arrives here as ModuleFailure; elsewhere the module's own exception
// passes unchanged.
void callModule(void (*call)(void*), void* context);

template <typename Call>
void callModule(Call&& call) {
    using Callable = std::remove_reference_t<Call>;
    callModule([](void* context) { (*static_cast<Callable*>(context))(); },
               const_cast<void*>(static_cast<const void*>(&call)));
}

} // namespace vorda::host
