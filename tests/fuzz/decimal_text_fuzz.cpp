// The locale-free number text against the C library in the "C" locale: printing any float with
// 0 to 9 decimals as printf does, and reading any run of digits and "." as (float)strtod does.
// Input: four bytes of a float, one byte of decimals (mod 10), then the text to read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal_text.h"

namespace {

void CheckPrinting(float value, int decimals) {
    if (std::isnan(value) || std::isinf(value)) return;
    char mine[64], theirs[64];
    if (!FormatFixed(mine, sizeof mine, value, decimals)) std::abort();
    std::snprintf(theirs, sizeof theirs, "%.*f", decimals, value);
    if (std::strcmp(mine, theirs) != 0) std::abort();
}

void CheckReading(const uint8_t* data, size_t size) {
    char text[DECIMAL_TEXT_MAX + 1];
    size_t length = 0;
    for (size_t i = 0; i < size && length < DECIMAL_TEXT_MAX; ++i)
        text[length++] = (data[i] & 0x0F) < 10 ? char('0' + (data[i] & 0x0F)) : '.';
    text[length] = '\0';
    const float mine = ReadDecimal(text, text + length);
    const float theirs = static_cast<float>(std::strtod(text, nullptr));
    if (std::memcmp(&mine, &theirs, sizeof mine) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    CheckPrinting(value, data[4] % 10);
    CheckReading(data + 5, size - 5);
    return 0;
}
