// CheckCondition over arbitrary expressions and arbitrary term values: it must end, stay inside
// its buffers and the caller's expression, answer 0 or 1, and pass only known names to the reader.
// Input: see condition_input.h.
#include <cstdlib>
#include <cstring>

#include "condition_input.h"

namespace {

TConditionInput g_input;

bool IsKnownName(const char* name) {
    if (strnlen(name, CONDITION_VALUE_SIZE) == CONDITION_VALUE_SIZE) return false;
    const char* base = std::strncmp(name, "Focus", 5) == 0 ? name + 5 : name;
    for (const char* term : g_ConditionTermNames)
        if (std::strcmp(term, name) == 0 || std::strcmp(term, base) == 0) return true;
    return false;
}

float ReadFuzzedValue(const char* name, int) {
    if (!IsKnownName(name)) std::abort();
    return g_input.NextValue();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_input.Parse(data, size)) return 0;
    const int result = CheckCondition(g_input.Expression.data(), g_input.FocusCast, ReadFuzzedValue);
    if (result != 0 && result != 1) std::abort();
    return 0;
}
