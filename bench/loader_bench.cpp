// ReloadAllZhiYe over ten classes of full-size class data and a large KEYSET.INI.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "crwinifile_native.h"
#include "loader.h"
#include "pindle_state.h"
#include "support/class_data_block.h"

namespace {

// Generates class data and a settings file whose names agree, puts both where the loader looks for
// them, and times whole reloads. Name is the link between the two: Name("Cycle", 3, 7) gives
// "Cycle3_7" in the class block and in KEYSET.INI alike, so a change of naming must go through it.
// The benchmark sets the module folder, the registered blocks and the table pointer before the
// first reload, then clears the pointer and deletes the folder.
std::string Name(const char* word, int z, int i) {
    return word + std::to_string(z) + "_" + std::to_string(i);
}

// Three trees sharing ten cycles of 100 conditions, padded with comment lines to a full block.
std::string ClassData(int z) {
    std::string text = "[MAIN]\r\nEmployment=" + Name("Class", z, 0) + "\r\n";
    for (int t = 1; t <= 3; ++t) text += "Talent" + std::to_string(t) + "=" + Name("Tree", z, t) + "\r\n";
    for (int t = 1; t <= 3; ++t) {
        text += "[" + Name("Tree", z, t) + "]\r\n";
        // The cycle name holds the class and c but not t, which is how the three trees come to
        // share cycles.
        for (int c = 1; c <= 10; ++c)
            text += "Cycle" + std::to_string(c) + "=" + Name("Cycle", z, c) + "\r\n";
    }
    for (int c = 1; c <= 10; ++c) {
        text += "[" + Name("Cycle", z, c) + "]\r\nEnableFocusCast=1\r\n";
        // n % 30 runs through Skill0 to Skill29, the same thirty names that Keyset writes; Skill1
        // serves conditions 1, 31, 61 and 91.
        for (int n = 1; n <= 100; ++n)
            text += "Condition" + std::to_string(n) + "=Skill" + std::to_string(n % 30) + ":SpellCD[" +
                    std::to_string(n) + "]<1&!HasBuff[3]\r\n";
    }
    while (text.size() + 40 < ZHIYEMEM_TEXT_SIZE) text += ";padding padding padding padding pad\r\n";
    return text;
}

std::string Keyset() {
    std::string text = "[MAIN]\r\nWowPath=C:\\Games\\WoW\r\n\r\n";
    for (int z = 0; z < 10; ++z) {
        const std::string e = Name("Class", z, 0);
        text += "[" + e + "]\r\n";
        for (int c = 1; c <= 10; ++c) text += Name("Cycle", z, c) + "=F" + std::to_string(c) + "\r\n";
        text += "\r\n";
        for (int c = 1; c <= 10; ++c) {
            // Gives a section such as "[Class0_0-Cycle0_1]"; the tree sections below use the same
            // class prefix.
            text += "[" + e + "-" + Name("Cycle", z, c) + "]\r\nFocusCast=0\r\n";
            for (int s = 0; s < 30; ++s) text += "Skill" + std::to_string(s) + "=1\r\n";
            text += "\r\n";
        }
        for (int t = 1; t <= 3; ++t) {
            text += "[" + e + "-" + Name("Tree", z, t) + "]\r\n";
            for (int s = 0; s < 30; ++s)
                text += "Skill" + std::to_string(s) + "=CTRL + " + std::to_string(s % 10) + "\r\n";
            text += "\r\n";
        }
    }
    return text;
}

void BM_ReloadAllZhiYe(benchmark::State& state) {
    static std::vector<TYPE_CYCLEINFO> table(CYCLE_RECORD_COUNT);
    static TYPE_ZHIYEMEM blocks[ZHIYE_COUNT];
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "loader_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "KEYSET.INI", std::ios::binary) << Keyset();
    std::snprintf(g_szModuleDir, sizeof g_szModuleDir, "%s/", dir.string().c_str());
    for (int z = 0; z < ZHIYE_COUNT; ++z) {
        FillClassDataBlock(blocks[z], ClassData(z));
        RegisterNativeSharedBlock(GetZhiYeMemName(z), &blocks[z]);
    }
    g_pAllTianFuMem = table.data();
    static TYPE_RELOADGEN reload{};
    g_pReloadGenMem = &reload;
    for (auto _ : state) benchmark::DoNotOptimize(ReloadAllZhiYe());
    state.counters["KEYSET.INI bytes"] = static_cast<double>(std::filesystem::file_size(dir / "KEYSET.INI"));
    g_pAllTianFuMem = nullptr;
    g_pReloadGenMem = nullptr;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReloadAllZhiYe)->Unit(benchmark::kMillisecond);

} // namespace
