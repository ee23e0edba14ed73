// The table of files an interrupt removes (the platform's handler removes
// them: interrupt_removal_posix.cpp, interrupt_removal_win.cpp).
#include "files/interrupt_removal.h"

#include "files/kept_file_platform.h"

#include <array>
#include <atomic>
#include <cstring>

namespace vorda::files {
namespace {

// Enough for the demo's database, its journal, .conn and .ini, with room to spare.
constexpr int kSlots = 16;
constexpr qsizetype kPathBytes = 4096;

// A slot's life: free, claimed by a writer while it copies the path in,
// armed (the handler removes its file), removing (the handler has taken it;
// on Windows the handler runs on a thread of its own, beside the writers).
enum SlotState : int { kFree, kClaimed, kArmed, kRemoving };

// A native path, aligned for the wide characters of Windows paths.
struct Slot {
    alignas(wchar_t) std::array<char, kPathBytes> path{};
    std::atomic<int> state{kFree};
};
std::array<Slot, kSlots> slotTable;

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads and writes the slots");

} // namespace

int removeOnInterrupt(const QString& path, QString* reason) {
    const QByteArray native = platform::nativePath(path);
    if (native.size() > kPathBytes) {
        *reason = QStringLiteral("caminho longo demais");
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slotTable[std::size_t(i)];
        int free = kFree;
        if (!slot.state.compare_exchange_strong(free, kClaimed)) continue;
        std::memcpy(slot.path.data(), native.constData(), std::size_t(native.size()));
        slot.state.store(kArmed);  // only once the path is complete
        return i;
    }
    *reason = QStringLiteral("arquivos demais gravados ao mesmo tempo");
    return -1;
}

void keepOnInterrupt(int slot) {
    // A slot the handler has taken stays taken: the program is ending.
    int armed = kArmed;
    slotTable[std::size_t(slot)].state.compare_exchange_strong(armed, kFree);
}

void removeInterruptedFiles() {
    // A slot taken here is no writer's to reuse while its path is read.
    for (Slot& slot : slotTable) {
        int armed = kArmed;
        if (slot.state.compare_exchange_strong(armed, kRemoving)) platform::removeFile(slot.path.data());
    }
}

} // namespace vorda::files
