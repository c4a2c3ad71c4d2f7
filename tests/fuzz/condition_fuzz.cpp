// CheckCondition over arbitrary expressions and arbitrary term values: it must end, stay inside
// its buffers and the caller's expression, answer 0 or 1, and pass only known names to the reader.
// Input: one byte of focus cast, one byte giving the number of term values (mod 9), that many
// 4-byte floats (the reader hands them out in turn), then the expression's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "condition.h"

namespace {

float g_values[8];
size_t g_valueCount = 0, g_nextValue = 0;

bool IsKnownName(const char* name) {
    if (strnlen(name, CONDITION_VALUE_SIZE) == CONDITION_VALUE_SIZE) return false;
    const char* base = std::strncmp(name, "Focus", 5) == 0 ? name + 5 : name;
    for (const char* term : g_ConditionTermNames)
        if (std::strcmp(term, name) == 0 || std::strcmp(term, base) == 0) return true;
    return false;
}

float ReadFuzzedValue(const char* name, int) {
    if (!IsKnownName(name)) std::abort();
    return g_valueCount ? g_values[g_nextValue++ % g_valueCount] : 0.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t focusCast = data[0];
    g_valueCount = data[1] % 9;
    g_nextValue = 0;
    data += 2;
    size -= 2;
    if (size < g_valueCount * sizeof(float)) return 0;
    std::memcpy(g_values, data, g_valueCount * sizeof(float));
    data += g_valueCount * sizeof(float);
    size -= g_valueCount * sizeof(float);
    // Up to 255 bytes get their NUL; longer input is passed as exactly 256 bytes without one.
    const size_t length = size < CONDITION_EXPRESSION_SIZE ? size : CONDITION_EXPRESSION_SIZE;
    std::vector<char> expression(data, data + length);
    if (length < CONDITION_EXPRESSION_SIZE) expression.push_back('\0');
    const int result = CheckCondition(expression.data(), focusCast, ReadFuzzedValue);
    if (result != 0 && result != 1) std::abort();
    return 0;
}
