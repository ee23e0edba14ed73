// Interrupts on POSIX: the signals that end a program remove its kept files'
// temporaries first, unless files are being put in place together.
#include "files/interrupt_removal.h"

#include <atomic>
#include <csignal>

namespace vorda::files {
namespace {

std::atomic<int> holds{0};       // InterruptsHeld alive, nested ones counted
std::atomic<int> heldSignal{0};  // the signal that came meanwhile
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads and writes them");

extern "C" void removeAndEnd(int signal) {
    if (holds.load() > 0) {
        heldSignal.store(signal);
        std::signal(signal, removeAndEnd);  // where delivery reset it
        return;
    }
    removeInterruptedFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void installInterruptRemoval() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removeAndEnd);
}

InterruptsHeld::InterruptsHeld() { ++holds; }

InterruptsHeld::~InterruptsHeld() {
    if (--holds > 0) return;
    if (const int signal = heldSignal.exchange(0)) removeAndEnd(signal);
}

} // namespace vorda::files
