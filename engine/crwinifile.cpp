// CRWINIFILE's text logic: lines, sections, keys, values and name lists over the byte range
// [m_pBegin, m_pEnd). Portable; the index of the text is in crwinifile_index.cpp, the opens and
// Close are in crwinifile_win32.cpp and crwinifile_native.cpp. Pellmark's build
// (CRWINIFILE_PELLMARK) differs only where kPellmarkBuild is tested.
#include "crwinifile.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "shared/gbk.h"
#include "shared/records.h"

namespace {

#ifdef CRWINIFILE_PELLMARK
constexpr bool kPellmarkBuild = true;
#else
constexpr bool kPellmarkBuild = false;
#endif

// Integer texts are converted from at most this many bytes.
constexpr uint32_t kMaxIntText = 63;

const char kNoDefault[] = "";

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const char* FindByte(const char* begin, const char* end, char c) {
    return static_cast<const char*>(std::memchr(begin, c, static_cast<size_t>(end - begin)));
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

CRWINIFILE::CRWINIFILE()
    : m_hFile(reinterpret_cast<void*>(-1)),
      m_hMapping(nullptr),
      m_pView(nullptr),
      m_dwLength(0),
      m_dwMaxSize(0),
      m_dwAccess(0),
      m_nOpenFlag(0),
      m_pBegin(nullptr),
      m_pEnd(nullptr),
      m_pLastSection(nullptr),
      m_pIndex(nullptr),
      m_pCopy(nullptr) {}

CRWINIFILE::~CRWINIFILE() {
    Close();
}

void CRWINIFILE::FinishOpen(const char* text, uint32_t length) {
    m_pBegin = text;
    m_pEnd = text + length;
    m_dwLength = length;
    if (const char* nul = FindByte(text, m_pEnd, '\0')) {
        m_pEnd = nul;
        m_dwLength = static_cast<uint32_t>(nul - text);
    }
    if (m_pEnd - m_pBegin >= 3 && std::memcmp(m_pBegin, "\xEF\xBB\xBF", 3) == 0) m_pBegin += 3;
    m_pLastSection = m_pBegin;
    BuildIndex();
}

// ---- line rules ----

uint32_t CRWINIFILE::NextLine(const char* line, const char* end, const char** next) {
    const char* lf = FindByte(line, end, '\n');
    const char* stop = lf ? lf : end;
    *next = lf ? lf + 1 : end;
    if (lf && stop > line && stop[-1] == '\r') --stop;
    return static_cast<uint32_t>(stop - line);
}

bool CRWINIFILE::IsCommentChar(char c) {
    return c == ';' || c == '#';
}

bool CRWINIFILE::IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

void CRWINIFILE::TrimRange(const char** begin, const char** end) {
    while (*begin < *end && IsBlankChar(**begin)) ++*begin;
    while (*end > *begin && IsBlankChar((*end)[-1])) --*end;
}

// n bytes of text against the n bytes of name, letters case-insensitive. Pindle's build keeps
// the second byte of a double-byte character exact; Pellmark's folds every byte.
bool CRWINIFILE::NamesEqual(const char* text, const char* name, uint32_t n) {
    if (std::memcmp(text, name, n) == 0) return true; // the usual case, and equal under any folding
    for (uint32_t i = 0; i < n; ++i) {
        if (FoldCase(text[i]) != FoldCase(name[i])) return false;
        if (!kPellmarkBuild && IsGbkLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < n) {
            ++i;
            if (text[i] != name[i]) return false;
        }
    }
    return true;
}

// A hash of the name with every byte's letter folded, eight bytes at a time. NamesEqual never
// takes two names as equal whose folded bytes differ (in Pindle's build it folds fewer bytes), so
// equal names hash alike; the bytes are compared after the hash has matched.
uint32_t CRWINIFILE::NameHash(const char* name, uint32_t n) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    constexpr uint64_t kBytes = 0x0101010101010101ull;
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ n;
    for (uint32_t i = 0; i < n; i += 8) {
        uint64_t word = 0;
        if (n - i >= 8)
            std::memcpy(&word, name + i, 8);
        else
            for (uint32_t k = 0; k < n - i; ++k)
                word |= uint64_t(static_cast<unsigned char>(name[i + k])) << (8 * k);
        // per byte: high bit set where the byte is a to z, then 0x20 cleared there
        const uint64_t low7 = word & kLow7;
        const uint64_t atLeastA = low7 + (0x80 - 'a') * kBytes;
        const uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kBytes;
        const uint64_t lower = atLeastA & ~aboveZ & ~word & kHigh;
        word ^= lower >> 2;
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<uint32_t>(hash);
}

// The trimmed key of a key line ("=" at an index above 0, key not all blanks).
bool CRWINIFILE::KeyOfLine(const char* line, uint32_t length, const char** keyBegin, const char** keyEnd) {
    const char* eq = FindByte(line, line + length, '=');
    if (!eq || eq == line) return false;
    *keyBegin = line;
    *keyEnd = eq;
    TrimRange(keyBegin, keyEnd);
    return *keyBegin < *keyEnd;
}

// The line after a header, or null when the header is not followed by one.
const char* CRWINIFILE::FirstLineOfSection(const char* header, const char* end) {
    const char* next = nullptr;
    NextLine(header, end, &next);
    return next < end ? next : nullptr;
}

// ---- sections and keys ----

const char* CRWINIFILE::FindSectionLine(const char* begin, const char* section, const char* end) {
    const size_t n = std::strlen(section);
    const char* next = nullptr;
    for (const char* line = begin; line < end; line = next) {
        const uint32_t length = NextLine(line, end, &next);
        if (line[0] == '[' && length >= n + 2 && line[n + 1] == ']' &&
            NamesEqual(line + 1, section, static_cast<uint32_t>(n)))
            return line;
    }
    return nullptr;
}

const char* CRWINIFILE::FindKeyLine(const char* header, const char* end, const char* key) {
    const size_t n = std::strlen(key);
    const char* next = nullptr;
    for (const char* line = FirstLineOfSection(header, end); line && line < end; line = next) {
        const uint32_t length = NextLine(line, end, &next);
        if (length == 0 || IsCommentChar(line[0])) continue;
        if (line[0] == '[') return nullptr;
        const char *keyBegin = nullptr, *keyEnd = nullptr;
        if (KeyOfLine(line, length, &keyBegin, &keyEnd) && static_cast<size_t>(keyEnd - keyBegin) == n &&
            NamesEqual(keyBegin, key, static_cast<uint32_t>(n)))
            return line;
    }
    return nullptr;
}

const char* CRWINIFILE::FindSection(const char* section) {
    if (m_pIndex) return FindSectionByIndex(section);
    const char* found = FindSectionLine(m_pLastSection, section, m_pEnd);
    if (!found) found = FindSectionLine(m_pBegin, section, m_pLastSection);
    if (found) m_pLastSection = found;
    return found;
}

const char* CRWINIFILE::FindKey(const char* header, const char* key) {
    if (m_pIndex) return FindKeyByIndex(header, key);
    return FindKeyLine(header, m_pEnd, key);
}

const char* CRWINIFILE::SelectSection(const char* section) {
    if (!IsOpen() || !section || !*section) return nullptr;
    return FindSection(section);
}

void CRWINIFILE::RestartSections() {
    m_pLastSection = m_pBegin;
    RestartIndex();
}

// ---- name lists ----

// Adds one name and its NUL while the name, its NUL and the final NUL still fit.
bool CRWINIFILE::AppendName(char* out, uint32_t size, uint32_t* written, const char* begin, const char* end) {
    const uint64_t n = static_cast<uint64_t>(end - begin);
    if (n + *written + 2 > size) return false;
    std::memcpy(out + *written, begin, static_cast<size_t>(n));
    *written += static_cast<uint32_t>(n);
    out[(*written)++] = '\0';
    return true;
}

uint32_t CRWINIFILE::ListSectionNames(const char* begin, const char* end, char* out, uint32_t size) {
    if (size == 0) return 0;
    uint32_t written = 0;
    const char* next = nullptr;
    for (const char* line = begin; line < end; line = next) {
        const uint32_t length = NextLine(line, end, &next);
        if (length < 3 || line[0] != '[') continue;
        const char* close = FindByte(line + 1, line + length, ']');
        if (close && !AppendName(out, size, &written, line + 1, close)) break;
    }
    out[written] = '\0';
    return written;
}

uint32_t CRWINIFILE::ListKeyNames(const char* header, const char* end, char* out, uint32_t size) {
    if (size == 0) return 0;
    uint32_t written = 0;
    const char* next = nullptr;
    for (const char* line = FirstLineOfSection(header, end); line && line < end; line = next) {
        const uint32_t length = NextLine(line, end, &next);
        if (length == 0 || IsCommentChar(line[0])) continue;
        if (line[0] == '[') break;
        const char *keyBegin = nullptr, *keyEnd = nullptr;
        if (KeyOfLine(line, length, &keyBegin, &keyEnd) && !AppendName(out, size, &written, keyBegin, keyEnd))
            break;
    }
    out[written] = '\0';
    return written;
}

// ---- values ----

// The value of a key line: after its first "=", trimmed, one pair of enclosing double quotes
// removed. False when the trimmed value is empty (before the quotes are looked at).
bool CRWINIFILE::ValueOfLine(const char* line, const char* end, const char** valueBegin,
                             const char** valueEnd) {
    const char* next = nullptr;
    *valueEnd = line + NextLine(line, end, &next);
    *valueBegin = FindByte(line, *valueEnd, '=') + 1;
    TrimRange(valueBegin, valueEnd);
    if (*valueBegin == *valueEnd) return false;
    if (*valueEnd - *valueBegin >= 2 && (*valueBegin)[0] == '"' && (*valueEnd)[-1] == '"') {
        ++*valueBegin;
        --*valueEnd;
    }
    return true;
}

int32_t CRWINIFILE::CopyDefaultValue(char* out, uint32_t size, const char* defaultText) {
    const size_t n = std::strlen(defaultText);
    if (size == 0 || n >= size) return 0; // callers check the fit first
    std::memcpy(out, defaultText, n + 1);
    return static_cast<int32_t>(n);
}

int32_t CRWINIFILE::ReadValue(const char* line, const char* end, char* out, uint32_t size,
                              const char* defaultText) {
    const char *valueBegin = nullptr, *valueEnd = nullptr;
    if (!ValueOfLine(line, end, &valueBegin, &valueEnd)) return CopyDefaultValue(out, size, defaultText);
    const uint32_t length = static_cast<uint32_t>(valueEnd - valueBegin);
    const uint32_t n = length < size - 1 ? length : size - 1;
    std::memcpy(out, valueBegin, n);
    out[n] = '\0';
    return static_cast<int32_t>(n);
}

int32_t CRWINIFILE::ReadValue(const char* line, const char* end, int32_t def) {
    const char *valueBegin = nullptr, *valueEnd = nullptr;
    if (!ValueOfLine(line, end, &valueBegin, &valueEnd)) return def;
    char text[kMaxIntText + 1] = {};
    const size_t length = static_cast<size_t>(valueEnd - valueBegin);
    std::memcpy(text, valueBegin, length < kMaxIntText ? length : kMaxIntText);
    return ConvertInt(text);
}

// C notation with automatic base ("0x" hexadecimal, leading "0" octal), saturated to 32 bits.
int32_t CRWINIFILE::ConvertInt(const char* text) {
    const char* p = text;
    while (IsCSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    const uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    uint64_t magnitude = 0;
    for (; DigitValue(*p) < base; ++p) {
        magnitude = magnitude * base + DigitValue(*p);
        if (magnitude > limit) magnitude = limit + 1; // stays out of range, never wraps
    }
    if (magnitude > limit) return negative ? INT32_MIN : INT32_MAX;
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                    : static_cast<int32_t>(magnitude);
}

// ---- the public operations ----

bool CRWINIFILE::StartBlockOpen(uint32_t access, uint32_t size, int32_t openFlag) {
    Close();
    m_dwMaxSize = size;
    m_dwLength = size;
    m_dwAccess = access;
    m_nOpenFlag = openFlag;
    return size >= offsetof(TYPE_ZHIYEMEM, Text);
}

uint32_t CRWINIFILE::BlockTextLength(const TYPE_ZHIYEMEM& block, uint32_t size) {
    const uint32_t maxText = size - offsetof(TYPE_ZHIYEMEM, Text);
    // read once: the word may change under us, and the bound must hold for the value used
    const auto length = static_cast<uint32_t>(*static_cast<const volatile int32_t*>(&block.Length));
    return length < maxText ? length : maxText;
}

bool CRWINIFILE::FinishBlockOpen(const TYPE_ZHIYEMEM& block, uint32_t size) {
    const uint32_t length = BlockTextLength(block, size);
    // exactly the text's bytes, so that a read past its end is a fault a sanitizer reports
    m_pCopy = new (std::nothrow) char[length > 0 ? length : 1];
    if (!m_pCopy) return false;
    std::memcpy(m_pCopy, block.Text, length);
    FinishOpen(m_pCopy, length);
    return true;
}

void CRWINIFILE::ReleaseCopy() {
    delete[] m_pCopy;
    m_pCopy = nullptr;
}

#ifndef CRWINIFILE_PELLMARK
int32_t CRWINIFILE::OpenShared(const char* name) {
    if (!StartBlockOpen(CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE, 1)) return 0;
    return OpenBlock(name, CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE);
}
#else
int32_t CRWINIFILE::OpenShared(const char* name, uint32_t access, uint32_t size, int32_t openFlag) {
    if (!StartBlockOpen(access, size, openFlag)) return 0;
    return OpenBlock(name, access, size);
}
#endif

int32_t CRWINIFILE::GetStringWithDefault(const char* section, const char* key, char* out, uint32_t size,
                                         const char* defaultText) {
    if (!IsOpen()) return -1;
    if (!out) return -2;
    if (kPellmarkBuild && size == 0) return -2;
    if (!section) {
        if (size == 0) return -3;
        return static_cast<int32_t>(ListSectionNames(m_pBegin, m_pEnd, out, size));
    }
    if (!*section) return -2;
    if (std::strlen(defaultText) >= size) return -3;
    const char* header = FindSection(section);
    if (!header) return CopyDefaultValue(out, size, defaultText);
    if (!key) return static_cast<int32_t>(ListKeyNames(header, m_pEnd, out, size));
    if (!*key) return -2;
    const char* line = FindKey(header, key);
    if (!line) return CopyDefaultValue(out, size, defaultText);
    return ReadValue(line, m_pEnd, out, size, defaultText);
}

#ifndef CRWINIFILE_PELLMARK
int32_t CRWINIFILE::GetString(const char* section, const char* key, char* out, uint32_t size) {
    return GetStringWithDefault(section, key, out, size, kNoDefault);
}
#else
int32_t CRWINIFILE::GetString(const char* section, const char* key, char* out, uint32_t size,
                              const char* defaultText) {
    return GetStringWithDefault(section, key, out, size, defaultText ? defaultText : kNoDefault);
}
#endif

int32_t CRWINIFILE::GetInt(const char* section, const char* key, int32_t def) {
    if (!IsOpen() || !section || !*section || !key || !*key) return def;
    const char* header = FindSection(section);
    if (!header) return def;
    const char* line = FindKey(header, key);
    if (!line) return def;
    return ReadValue(line, m_pEnd, def);
}
