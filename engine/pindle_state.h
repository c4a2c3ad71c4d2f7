// Pindle's per-process state that the portable core uses. Every process that loads Pindle has
// its own copy; nothing here is shared between processes (the views point at shared sections).
// The state that a decision changes is shared by the threads of the process that take input at
// the same time, so each of those is an atomic.
#pragma once

#include <atomic>
#include <cstdint>

#include "shared/records.h"

extern char g_szModuleDir[260];         // folder of Pindle's own file, with a trailing backslash
extern TYPE_CYCLEINFO* g_pAllTianFuMem; // view of "BRAMWELD_ALL", or null
extern TYPE_SPELLINFO* g_pSpellInfoMem; // view of "BRAMWELD_SPELL", or null
extern TYPE_RELOADGEN* g_pReloadGenMem; // view of "BRAMWELD_RELOAD", or null
// Position of the last Corvane key hit; -1 until the first. Only a hint, tested before the
// search, so three relaxed words serve: a position mixed from two threads' stores is tested
// against the pressed key like any other.
extern std::atomic<int32_t> g_nLastZhiYe, g_nLastTianFu, g_nLastCycle;
extern std::atomic<uint32_t> g_dwLastWheelTime; // message time of the last wheel message examined
extern std::atomic<void*> g_hSpellEvent;        // the "BRAMWELD" event, null until opened; kept open

// A screen position; X 0 stands for none.
struct TMarkerPosition {
    int32_t X, Y;
};

// The screen position of the marker found last, for the process: one word (x in the low half, y
// in the high half), so that a read always takes a pair that one read stored.
class TMarkerCache {
public:
    TMarkerPosition Load() const noexcept {
        const uint32_t word = m_word.load(std::memory_order_relaxed);
        return {static_cast<int32_t>(word & 0xFFFF), static_cast<int32_t>(word >> 16)};
    }
    // A position at screen column 0 caches nothing (every later read takes the whole screen), and
    // so does one that a word cannot hold, which no clamped capture gives.
    void Store(TMarkerPosition position) noexcept {
        const bool fits = position.X > 0 && position.X <= 0xFFFF && position.Y >= 0 && position.Y <= 0xFFFF;
        m_word.store(fits ? static_cast<uint32_t>(position.X) | static_cast<uint32_t>(position.Y) << 16 : 0,
                     std::memory_order_relaxed);
    }
    void Clear() noexcept { m_word.store(0, std::memory_order_relaxed); }

private:
    std::atomic<uint32_t> m_word{0};
};

extern TMarkerCache g_MarkerCache;

// Block name of class nZhiYe ("BRAMWELD_LR" for 0 ...), "" for any other index.
const char* GetZhiYeMemName(int nZhiYe);

// Cuts g_szModuleDir after its last backslash (the backslash stays) and returns it.
char* GetModuleDir();

// The trace sink: takes a printf-style format and does nothing.
void DebugTrace(const char* format, ...);

// Whether trace arguments that cost work to build (key texts) are built at all. The sink does
// nothing, and the decision runs on every key press of every hooked process.
constexpr bool TRACE_KEY_TEXTS = false;
