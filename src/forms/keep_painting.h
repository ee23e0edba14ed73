#pragma once

#include "data/statement_pulse.h"

namespace vorda::forms {

// For a statement that a window's handler runs and waits for: while one
// lives, the hourglass shows and the windows keep repainting and their
// timers run, but what the user types or clicks waits until it is gone (it
// then reaches the windows as they are by that time). Nothing the user does
// can start a second action in the middle of the first. Once LibExit has
// come, the statement stops with the silent abort.
class KeepPainting {
public:
    KeepPainting();
    ~KeepPainting();
    KeepPainting(const KeepPainting&) = delete;
    KeepPainting& operator=(const KeepPainting&) = delete;

private:
    data::StatementPulse pulse_;
};

} // namespace vorda::forms
