// The form of an error code in a status text.
#include "update_texts.h"

std::string FormatErrorCode(uint32_t code) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(16, '0');
    uint64_t value = code;
    for (int i = 15; i >= 0 && value != 0; --i, value >>= 4) text[i] = digits[value & 0xF];
    return text;
}
