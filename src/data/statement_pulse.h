#pragma once

#include <chrono>
#include <functional>

namespace vorda::data {

// Lets a window answer while a long statement runs. While a StatementPulse
// lives, the statements run on its thread call `pulse` about every
// `interval` of their work, the first time as soon as a statement has done a
// little of it: the embedded engine all through its work, the Oracle backend
// between the rows it fetches (the statement's own execution waits inside
// Oracle's client library). Only the innermost pulse of a thread applies, and
// a pulse does not run inside itself.
//
// The pulse may throw to stop the statement: the statement ends and the
// exception, not a database error, reaches whoever ran it. While the pulse
// runs, the connection of the statement refuses other statements and its
// closing (ORA-03127): SQLite allows neither in the middle of a step.
class StatementPulse {
public:
    using Clock = std::chrono::steady_clock;
    // Often enough that a repainted window looks live, seldom enough to cost nothing.
    static constexpr std::chrono::milliseconds kInterval{25};

    explicit StatementPulse(std::function<void()> pulse, std::chrono::milliseconds interval = kInterval);
    ~StatementPulse();
    StatementPulse(const StatementPulse&) = delete;
    StatementPulse& operator=(const StatementPulse&) = delete;

    // The innermost pulse of the calling thread; null when there is none.
    static StatementPulse* current();

    // Runs the pulse when it is due and not already running; what it throws
    // goes to the caller.
    void beat();

private:
    std::function<void()> pulse_;
    std::chrono::milliseconds interval_;
    Clock::time_point due_;
    bool running_ = false;
    StatementPulse* outer_;
};

} // namespace vorda::data
