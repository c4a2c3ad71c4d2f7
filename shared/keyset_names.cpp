// Building of numbered key names and composite class section names.
#include "keyset_names.h"

#include <cstring>

namespace {

// Gives the builders one failure path, so a caller that ignores the result still finds a
// terminated, empty name.
bool Fail(char* out, size_t size) {
    if (out && size > 0) out[0] = '\0';
    return false;
}

// Joins the parts into out when they fit in size - 1 bytes; else out is "".
bool JoinInto(char* out, size_t size, const char* const* parts, const size_t* lengths, int count) {
    size_t total = 0;
    for (int i = 0; i < count; ++i) total += lengths[i];
    // Size 0 has to be ruled out first, as size - 1 would wrap to the largest size_t and let any
    // length pass. "Cycle10" is 7 bytes, so size 8 takes it and size 7 fails.
    if (!out || size == 0 || total > size - 1) return Fail(out, size);
    char* p = out;
    for (int i = 0; i < count; ++i) {
        std::memcpy(p, parts[i], lengths[i]);
        p += lengths[i];
    }
    *p = '\0';
    return true;
}

// The decimal digits of n >= 0, as "%d" prints them, at the end of digits; returns their count.
// The loader builds thousands of key names per load: printf would cost more than the lookups.
size_t FormatDigits(int n, char (&digits)[16]) {
    size_t count = 0;
    auto value = static_cast<unsigned>(n);
    do {
        digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return count;
}

} // namespace

bool BuildNumberedKey(char* out, size_t size, const char* word, int n) {
    if (!word || n < 0) return Fail(out, size);
    char digits[16];
    const size_t count = FormatDigits(n, digits);
    const char* parts[] = {word, digits + sizeof digits - count};
    const size_t lengths[] = {std::strlen(word), count};
    return JoinInto(out, size, parts, lengths, 2);
}

bool BuildClassSectionName(char* out, size_t size, const char* employment, const char* name) {
    if (!employment || !name) return Fail(out, size);
    const char* parts[] = {employment, "-", name};
    const size_t lengths[] = {std::strlen(employment), 1, std::strlen(name)};
    return JoinInto(out, size, parts, lengths, 3);
}

std::string BuildNumberedKey(const std::string& word, int n) {
    std::string out(word.size() + 16, '\0');
    if (!BuildNumberedKey(&out[0], out.size(), word.c_str(), n)) return std::string();
    // Drops the unused tail: "Cycle" with 10 starts as 21 bytes and ends as 7.
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string BuildClassSectionName(const std::string& employment, const std::string& name) {
    // The 2 extra bytes are the hyphen and the NUL, so the join fits and its result needs no test.
    std::string out(employment.size() + name.size() + 2, '\0');
    BuildClassSectionName(&out[0], out.size(), employment.c_str(), name.c_str());
    out.resize(std::strlen(out.c_str()));
    return out;
}
