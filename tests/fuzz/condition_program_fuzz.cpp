// The compiled conditions against the textual steps: for arbitrary expressions, focus flags and
// term values, CheckCondition and CheckConditionByText must agree and ask the reader for the
// same names and ids in the same order; any difference aborts.
// Input: one byte of focus cast, one byte giving the number of term values (mod 9), that many
// 4-byte floats (handed out in turn), then the expression's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "condition.h"

namespace {

float g_values[8];
size_t g_valueCount = 0, g_nextValue = 0;
std::string g_calls;

float RecordValue(const char* name, int id) {
    g_calls += name;
    g_calls += '[' + std::to_string(id) + ']';
    return g_valueCount ? g_values[g_nextValue++ % g_valueCount] : 0.0f;
}

int Run(int (*check)(const char*, uint8_t, TermValueFn) noexcept, const char* expression, uint8_t focus,
        std::string& calls) {
    g_nextValue = 0;
    g_calls.clear();
    const int result = check(expression, focus, RecordValue);
    calls = g_calls;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t focusCast = data[0];
    g_valueCount = data[1] % 9;
    data += 2;
    size -= 2;
    if (size < g_valueCount * sizeof(float)) return 0;
    std::memcpy(g_values, data, g_valueCount * sizeof(float));
    data += g_valueCount * sizeof(float);
    size -= g_valueCount * sizeof(float);
    const size_t length = size < CONDITION_EXPRESSION_SIZE ? size : CONDITION_EXPRESSION_SIZE;
    std::vector<char> expression(data, data + length);
    if (length < CONDITION_EXPRESSION_SIZE) expression.push_back('\0');
    std::string textCalls, programCalls;
    const int byText = Run(CheckConditionByText, expression.data(), focusCast, textCalls);
    // twice: the first run compiles into the cache, the second runs what the cache kept
    for (int round = 0; round < 2; ++round) {
        const int compiled = Run(CheckCondition, expression.data(), focusCast, programCalls);
        if (compiled != byText) std::abort();
        // the textual steps stop asking at the first value that cannot stand in the text
        if (byText == 1 && programCalls != textCalls) std::abort();
    }
    return 0;
}
