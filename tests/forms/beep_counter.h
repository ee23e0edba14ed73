#pragma once

#include "forms/beep.h"

#include <functional>

// Counts the beeps sounded while it lives.
class BeepCounter {
public:
    BeepCounter() : previous_(vorda::forms::setBeepSound([this] { ++count_; })) {}
    ~BeepCounter() { vorda::forms::setBeepSound(std::move(previous_)); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count() const { return count_; }

private:
    int count_ = 0;
    std::function<void()> previous_;
};
