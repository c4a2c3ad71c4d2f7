// StrToInt: blanks, sign, decimal or hexadecimal digits, and the conversion error (see str_to_int.h).
#include "str_to_int.h"

#include <cstdint>

#include "shared/hex_digit.h"

int StrToInt(const std::string& text) {
    const EConvertError error("'" + text + "' is not a valid integer value");
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    if (i < text.size() && (text[i] == '$' || (text[i] == '0' && i + 1 < text.size() &&
                                               (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
        i += text[i] == '$' ? 1 : 2;
        const size_t first = i;
        uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0 || i - first >= 8) throw error;
            value = value << 4 | static_cast<uint32_t>(d);
        }
        if (i == first) throw error;
        if (negative) value = 0u - value;
        return static_cast<int>(static_cast<int32_t>(value));
    }

    const size_t first = i;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') throw error;
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{INT32_MAX} + 1) throw error;
    }
    if (i == first) throw error;
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw error;
    return static_cast<int>(value);
}
