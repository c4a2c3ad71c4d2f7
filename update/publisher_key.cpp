// The accepted publisher's fingerprint text.
#include "publisher_key.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string NormalizeFingerprint(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string result;
    for (const char c : text) {
        const int d = HexDigit(c);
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
