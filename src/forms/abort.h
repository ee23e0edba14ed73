#pragma once

#include <exception>

namespace vorda::forms {

// Ends the current user action without a message; the window layer swallows it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace vorda::forms
