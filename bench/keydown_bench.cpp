// A key-down that is no Corvane key, as the keyboard hook meets every key press of the desktop in
// every hooked process: the rule's own cost over a cycle table whose Corvane keys are set as a
// player sets them (F5 and F6 on the first two cycles of every talent tree), warm (the same key
// again and again) and with cold caches (a walk over a buffer twice the size of the last-level
// cache before each key, so that the table's lines and their page translations are gone). The
// platform answers at once and counts its calls: "platform calls" per key is what the hook would
// pay on top under Windows (the modifier read alone is a server call under Wine). The last case is
// the first such key of a process after a reload, which makes the view of the Corvane keys anew.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "decision.h"
#include "reload_generation.h"
#include "support/cycle_table.h"

namespace {

int g_eventObject;

class TCountingPlatform final : public IHookPlatform {
public:
    int64_t calls = 0;
    bool ReadScreen(TCellTable&) noexcept override {
        ++calls;
        return true;
    }
    int GetZhiYeTianFu(const TCellTable&, int32_t* z, int32_t* t) noexcept override {
        ++calls;
        *z = 0;
        *t = 0;
        return 1;
    }
    int CheckCondition(const TCellTable&, const char*, uint8_t) noexcept override {
        ++calls;
        return 1;
    }
    TModifierKeys ReadModifierKeys() noexcept override {
        ++calls;
        return {};
    }
    void SendKeyEvent(uint8_t, bool) noexcept override { ++calls; }
    void* OpenSpellEvent() noexcept override { return &g_eventObject; }
    void SetSpellEvent(void*) noexcept override {}
};

constexpr uint16_t kF5 = 0x74, kF6 = 0x75;
constexpr uint32_t kF5Down = 0x003F0001;
constexpr uint32_t kWDown = 0x00110001; // 'W', scan code 0x11, first key-down

// Corvane keys on cycles 0 and 1 of all 30 talent trees; one F5 decided, so that the position of
// the last Corvane key hit is set, as in a game where the player uses the key.
void SetPlayerKeys(TCycleTableFixture& table, TCountingPlatform& platform) {
    for (int z = 0; z < ZHIYE_COUNT; ++z)
        for (int t = 0; t < TIANFU_COUNT; ++t) {
            table.SetCycle(z, t, 0, MakeKey(kF5), "single", {{"1", 1, MakeKey('1')}});
            table.SetCycle(z, t, 1, MakeKey(kF6), "area", {{"1", 1, MakeKey('2')}});
        }
    DecideKeyboardHook(platform, 0, kF5, kF5Down);
}

// Reads a buffer twice the last-level cache (32 MB here) with one load a line.
class TCacheFlusher {
public:
    TCacheFlusher() : m_bytes(new uint8_t[kSize]()) {}
    void Flush() {
        uint64_t sum = 0;
        for (size_t i = 0; i < kSize; i += 64) sum += m_bytes[i]++;
        benchmark::DoNotOptimize(sum);
    }

private:
    static constexpr size_t kSize = size_t{64} << 20;
    std::unique_ptr<uint8_t[]> m_bytes;
};

void BM_KeyDownNoCorvaneKeyWarm(benchmark::State& state) {
    TCycleTableFixture table;
    TCountingPlatform platform;
    SetPlayerKeys(table, platform);
    platform.calls = 0;
    for (auto _ : state) benchmark::DoNotOptimize(DecideKeyboardHook(platform, 0, 'W', kWDown));
    state.counters["platform calls"] =
        benchmark::Counter(static_cast<double>(platform.calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyDownNoCorvaneKeyWarm);

// Each key with cold caches; afterReload: a reload ran before it too.
void KeyDownsWithColdCaches(benchmark::State& state, bool afterReload) {
    TCycleTableFixture table;
    TCountingPlatform platform;
    SetPlayerKeys(table, platform);
    platform.calls = 0;
    TCacheFlusher flusher;
    for (auto _ : state) {
        if (afterReload) {
            const TReloadWriting reload(table.Reload()); // moves the generation on, as a reload does
        }
        flusher.Flush();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DecideKeyboardHook(platform, 0, 'W', kWDown));
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.counters["platform calls"] =
        benchmark::Counter(static_cast<double>(platform.calls), benchmark::Counter::kAvgIterations);
}

void BM_KeyDownNoCorvaneKeyCold(benchmark::State& state) {
    KeyDownsWithColdCaches(state, false);
}
void BM_KeyDownNoCorvaneKeyFirstAfterReloadCold(benchmark::State& state) {
    KeyDownsWithColdCaches(state, true);
}
// A fixed count: each key costs a walk over 64 MB, and the time measured is only the key's.
BENCHMARK(BM_KeyDownNoCorvaneKeyCold)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyDownNoCorvaneKeyFirstAfterReloadCold)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
