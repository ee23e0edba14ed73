#include "forms/beep.h"

#include <QApplication>

namespace vorda::forms {

namespace {
std::function<void()>& beepSound() {
    static std::function<void()> sound;
    return sound;
}
} // namespace

void beep() {
    if (beepSound()) beepSound()();
    else QApplication::beep();
}

std::function<void()> setBeepSound(std::function<void()> sound) {
    return std::exchange(beepSound(), std::move(sound));
}

} // namespace vorda::forms
