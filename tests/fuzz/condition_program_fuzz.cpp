// The compiled conditions against the textual steps: for arbitrary expressions, focus flags and
// term values, CheckCondition and CheckConditionByText must agree and ask the reader for the
// same names and ids in the same order; any difference aborts.
// Input: see condition_input.h.
#include <cstdlib>
#include <string>

#include "condition_input.h"

namespace {

TConditionInput g_input;
std::string g_calls;

float RecordValue(const char* name, int id) {
    g_calls += name;
    g_calls += '[' + std::to_string(id) + ']';
    return g_input.NextValue();
}

int Run(int (*check)(const char*, uint8_t, TermValueFn) noexcept, const char* expression, uint8_t focus,
        std::string& calls) {
    g_input.Next = 0;
    g_calls.clear();
    const int result = check(expression, focus, RecordValue);
    calls = g_calls;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_input.Parse(data, size)) return 0;
    const char* expression = g_input.Expression.data();
    const uint8_t focusCast = g_input.FocusCast;
    std::string textCalls, programCalls;
    const int byText = Run(CheckConditionByText, expression, focusCast, textCalls);
    // twice: the first run compiles into the cache, the second runs what the cache kept
    for (int round = 0; round < 2; ++round) {
        const int compiled = Run(CheckCondition, expression, focusCast, programCalls);
        if (compiled != byText) std::abort();
        // the textual steps stop asking at the first value that cannot stand in the text
        if (byText == 1 && programCalls != textCalls) std::abort();
    }
    return 0;
}
