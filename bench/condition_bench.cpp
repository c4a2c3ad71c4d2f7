// The condition language on the path of one key press: a cycle of 100 conditions of the length
// class data uses, walked in order until one holds (only the last does), with term values from a
// fake screen state. Also the longest expression the language takes, and the number text alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "condition.h"
#include "screen_state.h"
#include "decimal_text.h"
#include "pindle_state.h"
#include "support/busy_cycle.h"

namespace {

// A spell is ready and usable when its id is a multiple of 7; odd ids have their buff or debuff.
float FakeTermValue(const char* name, int id) {
    const char* base = std::strncmp(name, "Focus", 5) == 0 ? name + 5 : name;
    if (std::strcmp(base, "SpellCD") == 0) return id % 7 == 0 ? 0.0f : 4.5f;
    if (std::strcmp(base, "SpellUsable") == 0) return id % 7 == 0 ? 1.0f : 0.0f;
    if (std::strcmp(base, "Param") == 0) return id == 1 ? 3.0f : id == 2 ? 2.0f : 80.0f;
    if (std::strstr(base, "Left")) return 2.7f;
    if (std::strstr(base, "Num")) return 3.0f;
    return id % 2 ? 1.0f : 0.0f; // HasBuff, HasDebuff and their forms
}

// Comparisons in parentheses, as class data writes them: the operators group from the left.
const char* const kTemplates[] = {
    "(SpellCD[%d]<1)&SpellUsable[%d]&(Param[3]>20)&!HasDebuff[%d]",
    "HasBuff[%d]&(BuffNum[%d]>2)&(SpellCD[%d]<0.5)&(Param[4]<90)",
    "(DebuffLeft[%d]<3)&(SpellCD[%d]<1)&(Param[4]>30)&HasBuff[%d]",
    "((BuffLeft[%d]<2)|(HasBuff[%d]=0))&(SpellCD[%d]=0)&SpellUsable[%d]",
    "(Param[3]<95)&(SpellCD[%d]<1)&(SpellUsable[%d]=1)&(DebuffNumA[%d]<5)",
    "(Param[40]>60)&HasDebuff[%d]&(DebuffLeft[%d]*10<35)&(SpellCD[%d]<1.5)",
};

// Condition i of the cycle, about spell `spell` and an aura id near it.
std::string MakeCondition(int i, int spell) {
    char text[CONDITION_EXPRESSION_SIZE];
    const int aura = 48441 + 2 * i + 1;
    const char* format = kTemplates[i % 6];
    switch (i % 6) {
    case 0:
        std::snprintf(text, sizeof text, format, spell, spell, aura + 1);
        break;
    case 1:
        std::snprintf(text, sizeof text, format, aura, aura, spell);
        break;
    case 2:
        std::snprintf(text, sizeof text, format, aura, spell, aura + 1);
        break;
    case 3:
        std::snprintf(text, sizeof text, format, aura, aura, spell, spell);
        break;
    case 4:
        std::snprintf(text, sizeof text, format, spell, spell, aura);
        break;
    default:
        std::snprintf(text, sizeof text, format, aura, aura, spell);
        break;
    }
    return text;
}

std::vector<std::string> MakeCycle() {
    std::vector<std::string> cycle;
    for (int i = 0; i < 99; ++i) cycle.push_back(MakeCondition(i, 7 * (1000 + i) + 1 + i % 5));
    cycle.push_back("(Param[3]>20)&(SpellCD[14000]<1)&SpellUsable[14000]&!HasDebuff[48640]");
    return cycle;
}

void BM_CycleOfHundredConditions(benchmark::State& state) {
    const std::vector<std::string> cycle = MakeCycle();
    size_t totalLength = 0;
    for (size_t i = 0; i < cycle.size(); ++i) {
        totalLength += cycle[i].size();
        if (CheckCondition(cycle[i].c_str(), 0, FakeTermValue) != (i + 1 == cycle.size() ? 1 : 0)) {
            state.SkipWithError(("unexpected result for " + cycle[i]).c_str());
            return;
        }
    }
    for (auto _ : state) {
        int chosen = -1;
        for (size_t i = 0; i < cycle.size() && chosen < 0; ++i)
            if (CheckCondition(cycle[i].c_str(), 0, FakeTermValue)) chosen = int(i);
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["conditions"] =
        benchmark::Counter(double(cycle.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mean_length"] = double(totalLength) / double(cycle.size());
}
BENCHMARK(BM_CycleOfHundredConditions)->Unit(benchmark::kMicrosecond);

// A walk of the same length with the terms read from a decoded busy screen state (GetStateValue).
void BM_CycleOverTheScreenState(benchmark::State& state) {
    const painter::TCells cells = painter::BuildCells(BusyGameState());
    TCellTable table;
    std::copy(cells.begin(), cells.end(), std::begin(table.Cells));
    const std::vector<std::string> cycle = BusyCycle();
    for (size_t i = 0; i < cycle.size(); ++i)
        if (CheckCondition(cycle[i].c_str(), 0, table) != (i + 1 == cycle.size() ? 1 : 0)) {
            state.SkipWithError(("unexpected result for " + cycle[i]).c_str());
            return;
        }
    for (auto _ : state) {
        int chosen = -1;
        for (size_t i = 0; i < cycle.size() && chosen < 0; ++i)
            if (CheckCondition(cycle[i].c_str(), 0, table)) chosen = int(i);
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_CycleOverTheScreenState)->Unit(benchmark::kMicrosecond);

void BM_LongestExpression(benchmark::State& state) {
    std::string expression = "SpellCD[7]<1";
    while (expression.size() + 15 < CONDITION_EXPRESSION_SIZE) expression += "&HasBuff[48441]";
    for (auto _ : state) benchmark::DoNotOptimize(CheckCondition(expression.c_str(), 1, FakeTermValue));
    state.counters["length"] = double(expression.size());
}
BENCHMARK(BM_LongestExpression)->Unit(benchmark::kMicrosecond);

void BM_PrintAndReadValue(benchmark::State& state) {
    float value = 12.3f;
    for (auto _ : state) {
        char text[64];
        FormatFixed(text, sizeof text, value, 2);
        value = ReadDecimal(text, text + std::strlen(text));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PrintAndReadValue);

} // namespace
