// The accepted publisher's fingerprint text.
#include "publisher_key.h"

#include "shared/hex_digit.h"

std::string NormalizeFingerprint(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string result;
    for (const char c : text) {
        const int d = HexDigitValue(c);
        if (d >= 0)
            result += digits[d];
        else if ((c != ':' && c != ' ' && c != '\t') || result.size() % 2 != 0)
            return ""; // separators stand only between whole bytes
    }
    return result.size() == 64 ? result : "";
}

std::string HexOfBytes(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}
