// The hook path allocates nothing once the first decision has run: a Corvane key over a screen
// read from the cached marker window, 100 conditions of which the last holds, read through the
// screen state reader and the condition language as the Win32 platform calls them. Heap blocks
// are counted by the address sanitizer's allocation hook (the native build always has it).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "condition.h"
#include "decision.h"
#include "pindle_state.h"
#include "screen_state.h"
#include "support/cycle_table.h"
#include "support/fake_screen.h"
#include "support/screen_platform.h"

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int> g_blocks{0};

void CountBlock(const volatile void*, size_t) {
    if (g_counting.load(std::memory_order_relaxed)) g_blocks.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}

constexpr uint16_t kF5 = 0x74;
constexpr uint32_t kF5Down = 0x003F0001;

} // namespace

TEST(HookPath, NoHeapBlockAfterTheFirstDecision) {
    ASSERT_EQ(__sanitizer_install_malloc_and_free_hooks(CountBlock, IgnoreFree), 1);
    TCycleTableFixture table;
    TYPE_CYCLEINFO& record = table.SetCycle(3, 1, 0, MakeKey(kF5), "cycle", {});
    for (int i = 0; i < CONDITION_COUNT; ++i) {
        TYPE_CONDITION& entry = record.Conditions[i];
        if (i + 1 < CONDITION_COUNT)
            std::snprintf(entry.Expression, sizeof entry.Expression,
                          "(SpellCD[%d]<1)&SpellUsable[%d]&(Param[3]>50)&!HasDebuff[%d]", 100 + i, 100 + i,
                          500 + i);
        else
            std::snprintf(entry.Expression, sizeof entry.Expression,
                          "(Param[3]>20)&(SpellCD[7]<1)&!HasBuff[9]");
        entry.ConditionIndex = i + 1;
        entry.SpellKey = MakeKey('1' + i % 9);
    }
    painter::TGameState state;
    state.ZhiYe = 3;
    state.TianFu = 2;
    state.Params[2] = 30;
    state.Spells = {{7, 0, 0, 3}};
    TFakeScreen screen;
    screen.RecordRequests = false;
    screen.Show(40, 30, state);
    g_MarkerCache.Clear();
    TScreenPlatform platform(screen);

    ASSERT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down)); // finds the marker, compiles
    const int sentByFirst = platform.Sent;
    g_counting = true;
    for (int round = 0; round < 5; ++round) EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    g_counting = false;
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    EXPECT_EQ(g_blocks.load(), 0);
    EXPECT_EQ(platform.Sent, 6 * sentByFirst) << "every decision sent the last entry's key";
    EXPECT_EQ(g_pSpellInfoMem->ConditionIndex, CONDITION_COUNT);
    g_MarkerCache.Clear();
}
