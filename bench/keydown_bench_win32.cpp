// The key-down of keydown_bench.cpp in a 32-bit process under Wine, through the keyboard hook's
// rule with this process's own platform (the one the hooks use: its modifier read is one
// GetKeyboardState, a Wine server call): a key that is no Corvane key over a cycle table with F5
// and F6 on the first two cycles of every talent tree, warm and with cold caches (a walk over
// 64 MB before each key). Prints the medians in microseconds; asserts nothing.
//   keydown_bench.exe [ROUNDS]    (default 2000 warm, a tenth of that cold)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "decision.h"
#include "median_timer_win32.h"
#include "pindle_win32.h"
#include "support/cycle_table.h"

namespace {

constexpr uint32_t kWDown = 0x00110001; // 'W', scan code 0x11, first key-down

double MedianKeyMicros(int rounds, const std::function<void()>& before) {
    return MedianMicros(
        rounds, [] { DecideKeyboardHook(GetHookPlatform(), 0, 'W', kWDown); }, before);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    TCycleTableFixture table;
    for (int z = 0; z < ZHIYE_COUNT; ++z)
        for (int t = 0; t < TIANFU_COUNT; ++t) {
            table.SetCycle(z, t, 0, MakeKey(VK_F5), "single", {{"1", 1, MakeKey('1')}});
            table.SetCycle(z, t, 1, MakeKey(VK_F6), "area", {{"1", 1, MakeKey('2')}});
        }
    // the position of the last Corvane key hit, as after the player used F5
    g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = 0;

    const size_t flushSize = size_t{64} << 20;
    std::unique_ptr<volatile uint8_t[]> flush(new volatile uint8_t[flushSize]());
    const double warm = MedianKeyMicros(rounds, [] {});
    const double cold = MedianKeyMicros(rounds / 10, [&] {
        for (size_t i = 0; i < flushSize; i += 64) flush[i] = static_cast<uint8_t>(flush[i] + 1);
    });
    std::printf("key-down that is no Corvane key, median in microseconds:\n");
    std::printf("  warm (%d keys)          %8.2f\n", rounds, warm);
    std::printf("  cold caches (%d keys)   %8.2f\n", rounds / 10, cold);
    return 0;
}
