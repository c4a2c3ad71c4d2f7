// The results of the condition language and the term values in this build against a table made
// by the native build (tests/fixtures/cross_build_results.txt): the win32 build computes floats
// in SSE registers, the native one on x86-64, and both must give the same bytes. The cases come
// from a fixed pseudo-random sequence: expressions built from every operator and term, term
// values across magnitudes and at the ties of the "%.2f" rounding, and term values read from
// decoded screen states. TARNWICK_WRITE_RESULTS=1 in the native build writes the table anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "condition.h"
#include "pindle_state.h"
#include "screen_state.h"
#include "support/fixture_path.h"
#include "support/screen_painter.h"

namespace {

const char kTable[] = "cross_build_results.txt";

float g_values[8];

// Term k of an expression reads g_values[k % 8], whatever its name.
float CaseValue(const char*, int id) {
    return g_values[static_cast<unsigned>(id) % 8];
}

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A term value: small decimals, ties of the hundredths, large and tiny magnitudes, zero.
float MakeValue(std::mt19937& random) {
    const uint32_t r = random();
    switch (r % 6) {
    case 0:
        return static_cast<float>(r % 100000) / 100.0f;
    case 1:
        return static_cast<float>(r % 20000) / 1000.0f + 0.005f;
    case 2:
        return static_cast<float>(r % 1000) * 1024.0f + 0.125f;
    case 3:
        return static_cast<float>(r >> 8) / 16777216.0f;
    case 4:
        return static_cast<float>(r % 7);
    default: {
        const uint32_t bits = (r & 0x807FFFFFu) | ((100u + (r >> 23) % 60u) << 23);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value < 0.0f ? -value : value;
    }
    }
}

std::string MakeExpression(std::mt19937& random) {
    static const char* const kOperators[] = {"+", "-", "*", "/", "<", ">", "=", "&", "|"};
    std::string text;
    const int terms = 2 + static_cast<int>(random() % 5);
    for (int i = 0; i < terms; ++i) {
        if (i > 0) text += kOperators[random() % std::size(kOperators)];
        const uint32_t pick = random() % 10;
        if (pick < 2) text += "(";
        if (pick == 9)
            text += std::to_string(random() % 1000) + "." + std::to_string(random() % 100);
        else
            text += std::string(random() % 4 == 0 ? "!" : "") +
                    g_ConditionTermNames[random() % CONDITION_TERM_COUNT] + "[" +
                    std::to_string(random() % 8) + "]";
        if (pick < 2) text += ")";
    }
    return text;
}

std::string ConditionLines(int count) {
    std::mt19937 random(20240611u);
    std::ostringstream out;
    for (int c = 0; c < count; ++c) {
        for (float& v : g_values) v = MakeValue(random);
        const std::string expression = MakeExpression(random);
        const uint8_t focus = static_cast<uint8_t>(random() % 2);
        char printed[CONDITION_VALUE_SIZE];
        char line[160];
        FormatValue(printed, "%.2f", g_values[0]);
        bool valid = true;
        const std::string arithmetic = std::string(printed) + "*3.7/1.3-0.01#";
        const float value = EvaluateExpression(arithmetic.c_str(), valid);
        std::snprintf(
            line, sizeof line, "%d %d %s %08x %d", CheckCondition(expression.c_str(), focus, CaseValue),
            CheckConditionByText(expression.c_str(), focus, CaseValue), printed, Bits(value), valid ? 1 : 0);
        out << line << "\n";
    }
    return out.str();
}

// Every term of every list in screen states with random entries, as hex bits.
std::string StateLines(int count) {
    std::mt19937 random(19700101u);
    std::ostringstream out;
    for (int s = 0; s < count; ++s) {
        painter::TGameState state;
        for (uint32_t& p : state.Params) p = random() % 614125;
        for (int i = 0; i < 6; ++i) {
            const uint32_t id = 100 + random() % 50;
            state.Buffs.push_back(painter::Buff(id, random() % 256, random() % 86));
            state.Debuffs.push_back(painter::Debuff(id, random() % 256, random() % 86, random() % 2 != 0));
            state.FocusDebuffs.push_back(
                painter::Debuff(id, random() % 256, random() % 86, random() % 2 != 0));
            state.Spells.push_back(painter::Spell(id, random() % 4, random() % 7000));
        }
        const painter::TCells cells = painter::BuildCells(state);
        TCellTable table;
        std::copy(cells.begin(), cells.end(), std::begin(table.Cells));
        for (const char* prefix : {"", "Focus"})
            for (int t = 0; t < CONDITION_TERM_COUNT; ++t) {
                const std::string name = std::string(prefix) + g_ConditionTermNames[t];
                out << name;
                for (int id :
                     {3, 100 + static_cast<int>(random() % 50), 100 + static_cast<int>(random() % 50)})
                    out << " " << id << ":" << std::hex << Bits(GetStateValue(table, name.c_str(), id))
                        << std::dec;
                out << "\n";
            }
    }
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CrossBuild, ConditionResultsAndTermValuesEqualTheNativeTable) {
    const std::string text = ConditionLines(3000) + StateLines(40);
#ifndef _WIN32
    if (const char* write = std::getenv("TARNWICK_WRITE_RESULTS"); write && std::strcmp(write, "1") == 0) {
        std::ofstream(FixturePath(kTable), std::ios::binary) << text;
        GTEST_SKIP() << "table written";
    }
#endif
    std::ifstream file(FixturePath(kTable), std::ios::binary);
    ASSERT_TRUE(file) << FixturePath(kTable);
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string> expected = Lines(table), actual = Lines(text);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
}
