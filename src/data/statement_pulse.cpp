// The pulse that long statements give a thread's event loop.
#include "data/statement_pulse.h"

#include <utility>

namespace vorda::data {

namespace {
thread_local StatementPulse* innermost = nullptr;
}

StatementPulse::StatementPulse(std::function<void()> pulse, std::chrono::milliseconds interval)
    : pulse_(std::move(pulse)), interval_(interval), due_(Clock::now()), outer_(innermost) {
    innermost = this;
}

StatementPulse::~StatementPulse() { innermost = outer_; }

StatementPulse* StatementPulse::current() { return innermost; }

void StatementPulse::beat() {
    if (running_ || Clock::now() < due_) return;
    running_ = true;
    try {
        pulse_();
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    // Counted from the end of this pulse: a pulse that takes long still leaves the statement its turn.
    due_ = Clock::now() + interval_;
}

} // namespace vorda::data
