#pragma once

#include <functional>

namespace vorda::forms {

// The system's default beep, as a refused key or a failed range check sounds it.
void beep();

// Replaces the sound (tests count beeps with it); returns the one replaced.
// An empty function restores the system's beep.
std::function<void()> setBeepSound(std::function<void()> sound);

} // namespace vorda::forms
