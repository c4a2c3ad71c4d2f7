// This process's compact view of the 300 Corvane keys of the cycle table: each key packed into
// one word in record order, and a set of the virtual keys below 256 that they use. It lets the
// hooks pass a key-down that is no Corvane key before any platform call and without touching the
// table (whose records lie 27 KB apart), and it finds the first record of a key without a walk
// over them. It is the table's at one reload generation (reload_generation.h) and is made again
// from the table when a decision finds the generation moved. Used by decision.cpp.
#pragma once

#include <atomic>
#include <cstdint>

#include "shared/records.h"

class TCorvaneKeyView {
public:
    // Makes the view the table's at `generation` (even) unless it is that already. False when it
    // cannot serve this call: another thread is making it, or the table changed while it was made.
    bool Update(const TYPE_CYCLEINFO* table, const TYPE_RELOADGEN& mark, uint32_t generation) noexcept;

    // Whether some record's Corvane key has this virtual key (with any modifiers).
    bool UsesVKey(uint16_t vKey) const noexcept;

    // The number of the first record whose Corvane key equals key, or -1.
    int32_t Find(const TYPE_HOTKEY& key) const noexcept;

private:
    static constexpr uint32_t kNone = 1; // an odd generation: no view (or one being made)

    std::atomic<uint32_t> m_generation{kNone};
    std::atomic<uint32_t> m_vKeys[256 / 32] = {};
    std::atomic_flag m_making = ATOMIC_FLAG_INIT;
    std::atomic<uint32_t> m_keys[CYCLE_RECORD_COUNT] = {};
};

// The view of this process.
extern TCorvaneKeyView g_CorvaneKeyView;
