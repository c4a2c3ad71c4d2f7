// The compact view of the Corvane keys (see corvane_key_view.h). Its words are atomics: threads
// of the process read it while one of them makes it again, and what a reader may meet then is
// one whole word of either view.
#include "corvane_key_view.h"

#include "reload_generation.h"

TCorvaneKeyView g_CorvaneKeyView;

namespace {

// A word that no pressed key packs to: a stored flag other than 0 or 1 equals no pressed key.
constexpr uint32_t kNoKey = 0xFFFFFFFFu;

uint32_t PackKey(uint32_t shift, uint32_t ctrl, uint32_t alt, uint16_t vKey) {
    if (shift > 1 || ctrl > 1 || alt > 1) return kNoKey;
    return vKey | shift << 16 | ctrl << 17 | alt << 18;
}

} // namespace

bool TCorvaneKeyView::Update(const TYPE_CYCLEINFO* table, const TYPE_RELOADGEN& mark,
                             uint32_t generation) noexcept {
    if (m_generation.load(std::memory_order_acquire) == generation) return true;
    if (m_making.test_and_set(std::memory_order_acquire)) return false;
    m_generation.store(kNone, std::memory_order_relaxed);
    uint32_t vKeys[256 / 32] = {};
    for (int i = 0; i < CYCLE_RECORD_COUNT; ++i) {
        const TYPE_HOTKEY& key = table[i].CorvaneKey;
        const uint32_t packed = PackKey(key.Shift, key.Ctrl, key.Alt, key.VKey);
        m_keys[i].store(packed, std::memory_order_relaxed);
        if (packed != kNoKey && key.VKey < 256) vKeys[key.VKey / 32] |= 1u << (key.VKey % 32);
    }
    for (int w = 0; w < 256 / 32; ++w) m_vKeys[w].store(vKeys[w], std::memory_order_relaxed);
    const bool whole = ReloadGenerationHeld(mark, generation);
    if (whole) m_generation.store(generation, std::memory_order_release);
    m_making.clear(std::memory_order_release);
    return whole;
}

bool TCorvaneKeyView::UsesVKey(uint16_t vKey) const noexcept {
    if (vKey < 256) return (m_vKeys[vKey / 32].load(std::memory_order_relaxed) >> (vKey % 32) & 1) != 0;
    // the wheel's codes and any other beyond the set: the words themselves
    for (const std::atomic<uint32_t>& word : m_keys) {
        const uint32_t packed = word.load(std::memory_order_relaxed);
        if (packed != kNoKey && (packed & 0xFFFF) == vKey) return true;
    }
    return false;
}

int32_t TCorvaneKeyView::Find(const TYPE_HOTKEY& key) const noexcept {
    const uint32_t packed = PackKey(key.Shift, key.Ctrl, key.Alt, key.VKey);
    if (packed == kNoKey) return -1;
    for (int32_t i = 0; i < CYCLE_RECORD_COUNT; ++i)
        if (m_keys[i].load(std::memory_order_relaxed) == packed) return i;
    return -1;
}
