// The decision without screen capture: a key that is no Corvane key (every other key-down in the
// game), a Corvane key at the cached position, a search of all 300 records, and long condition lists.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "decision.h"
#include "support/cycle_table.h"

namespace {

int g_eventObject;

// Screen and conditions answer at once, so that only the decision's own work is measured.
class TBenchPlatform final : public IHookPlatform {
public:
    int32_t zhiYe = 9, tianFu = 2;
    int sent = 0;
    bool ReadScreen(TCellTable&) noexcept override { return true; }
    int GetZhiYeTianFu(const TCellTable&, int32_t* z, int32_t* t) noexcept override {
        *z = zhiYe;
        *t = tianFu;
        return 1;
    }
    int CheckCondition(const TCellTable&, const char* expression, uint8_t) noexcept override {
        return expression[0] == 'Y';
    }
    TModifierKeys ReadModifierKeys() noexcept override { return {}; }
    void SendKeyEvent(uint8_t, bool) noexcept override { ++sent; }
    void* OpenSpellEvent() noexcept override { return &g_eventObject; }
    void SetSpellEvent(void*) noexcept override {}
};

constexpr uint16_t kF5 = 0x74;
constexpr uint32_t kF5Down = 0x003F0001;

// The last record of the table holds F5 with `failing` false conditions before a true one.
void FillLastCycle(TCycleTableFixture& table, int failing) {
    TYPE_CYCLEINFO& record = table.SetCycle(9, 2, 9, MakeKey(kF5), "cycle", {});
    for (int i = 0; i <= failing; ++i) {
        TYPE_CONDITION& entry = record.Conditions[i];
        std::snprintf(entry.Expression, sizeof entry.Expression, "%sSpellCD[%d]<1.5&HasBuff[%d]=0",
                      i == failing ? "Y" : "N", 10000 + i, 20000 + i);
        entry.ConditionIndex = i + 1;
        entry.SpellKey = MakeKey('1');
    }
}

void BM_KeyThatIsNoCorvaneKey(benchmark::State& state) {
    TCycleTableFixture table;
    FillLastCycle(table, 0);
    TBenchPlatform platform;
    for (auto _ : state) benchmark::DoNotOptimize(DecideKeyboardHook(platform, 0, 'W', 0x00110001));
}
BENCHMARK(BM_KeyThatIsNoCorvaneKey);

void BM_CorvaneKeyAtCachedPosition(benchmark::State& state) {
    TCycleTableFixture table;
    FillLastCycle(table, static_cast<int>(state.range(0)));
    TBenchPlatform platform;
    for (auto _ : state) benchmark::DoNotOptimize(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    state.SetLabel(std::to_string(state.range(0)) + " conditions fail first");
}
BENCHMARK(BM_CorvaneKeyAtCachedPosition)->Arg(0)->Arg(10)->Arg(99);

void BM_CorvaneKeyFoundBySearch(benchmark::State& state) {
    TCycleTableFixture table;
    FillLastCycle(table, 0);
    TBenchPlatform platform;
    for (auto _ : state) {
        g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = -1;
        benchmark::DoNotOptimize(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    }
}
BENCHMARK(BM_CorvaneKeyFoundBySearch);

void BM_WheelMessage(benchmark::State& state) {
    TCycleTableFixture table;
    TYPE_CYCLEINFO& record = table.SetCycle(9, 2, 9, MakeKey(VK_WHEEL_UP), "wheel", {});
    std::snprintf(record.Conditions[0].Expression, 256, "Y");
    record.Conditions[0].SpellKey = MakeKey('1');
    TBenchPlatform platform;
    uint32_t time = 0;
    for (auto _ : state) DecideMouseHook(platform, TMouseHookCall{0, 0, 0x020A, 120u << 16, 0, time += 60});
    benchmark::DoNotOptimize(platform.sent);
}
BENCHMARK(BM_WheelMessage);

} // namespace
