// Benchmarks of CRWINIFILE lookups over a class-data text of about 56 KB: reading every
// condition of every cycle in file order (the loader's pattern, helped by the remembered
// section), the same in reverse section order, and the section list.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "crwinifile.h"
#include "shared/records.h"
#include "support/class_data_block.h"

namespace {

// Times GetString on a generated class text served from a shared block. TClassReader fills the
// block, registers it, opens it by name and withdraws the name again, so each benchmark gets its
// own reader and leaves no registration behind. ReadAllConditions makes 30 * 40 = 1200 lookups per
// iteration, and its two callers differ only in the order of the sections.
constexpr int kCycles = 30;
constexpr int kConditions = 40;

std::string CycleName(int c) {
    return "Cycle" + std::to_string(c);
}

std::string ClassText() {
    std::string text = "[MAIN]\r\nEmployment=Hunter\r\nTalent1=T1\r\nTalent2=T2\r\nTalent3=T3\r\n";
    for (int c = 0; c < kCycles; ++c) {
        text += "[" + CycleName(c) + "]\r\nEnableFocusCast=0\r\n";
        for (int i = 1; i <= kConditions; ++i)
            text += "Condition" + std::to_string(i) + "=Spell:buff(1234)<2 and cd(5678)=0\r\n";
    }
    return text;
}

class TClassReader {
public:
    TClassReader() {
        const std::string text = ClassText();
        if (text.size() > ZHIYEMEM_TEXT_SIZE) throw std::length_error("class text too long");
        const TClassDataBlock block("bench", text); // the reader keeps a copy of the text
        m_ini.OpenShared("bench");
    }
    CRWINIFILE& Ini() { return m_ini; }

private:
    CRWINIFILE m_ini;
};

void ReadAllConditions(benchmark::State& state, bool reverse) {
    TClassReader reader;
    std::string names[kConditions];
    // Built ahead of the timed loop, so that making key names is not measured; the cycle name is
    // made once per section inside it.
    for (int i = 0; i < kConditions; ++i) names[i] = "Condition" + std::to_string(i + 1);
    char value[256];
    for (auto _ : state) {
        for (int n = 0; n < kCycles; ++n) {
            const std::string cycle = CycleName(reverse ? kCycles - 1 - n : n);
            for (const std::string& key : names)
                benchmark::DoNotOptimize(
                    reader.Ini().GetString(cycle.c_str(), key.c_str(), value, sizeof value));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles * kConditions);
}

void BM_ConditionsInFileOrder(benchmark::State& state) {
    ReadAllConditions(state, false);
}
void BM_ConditionsInReverseSectionOrder(benchmark::State& state) {
    ReadAllConditions(state, true);
}

void BM_SectionList(benchmark::State& state) {
    TClassReader reader;
    // Ample for the 31 section names, which come to 235 bytes with one terminator each.
    char list[4096];
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Ini().GetString(nullptr, nullptr, list, sizeof list));
}

} // namespace

BENCHMARK(BM_ConditionsInFileOrder);
BENCHMARK(BM_ConditionsInReverseSectionOrder);
BENCHMARK(BM_SectionList);
