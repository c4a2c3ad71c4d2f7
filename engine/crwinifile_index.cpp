// CRWINIFILE's index of an open text: every line that begins with "[" (a header, and the end of
// the section before it) and every key line of a section, each with the hash of its name, made in
// one pass at the open, and a hash table that gives, for a section and a key, the first key line
// of that section with that key. A section lookup walks the headers from the one found last; both
// compare hashes first and then the bytes by the line rules of crwinifile.cpp, so that they find
// exactly the line that the plain scan finds. Without memory for the index the reader scans the
// text as before.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "crwinifile.h"

struct TIniIndex {
    // Name length of a header whose line has no "]" after its "[".
    static constexpr uint32_t kNoName = UINT32_MAX;

    struct THeader {
        uint32_t Line;       // offset of the line from the text's first byte
        uint32_t Length;     // the line's length by NextLine
        uint32_t NameLength; // bytes between "[" and the line's first "]", or kNoName
        uint32_t Hash;       // NameHash of those bytes
    };
    struct TKey {
        uint32_t Section; // index of its header
        uint32_t Line;    // offset of the key line
        uint32_t Key;     // offset of its trimmed key
        uint32_t Length;  // the key's length
        uint32_t Hash;    // NameHash of the key
        bool First;       // no key line before it in its section has an equal key
    };

    std::unique_ptr<THeader[]> Headers;
    std::unique_ptr<TKey[]> Keys;
    // Open addressing over SlotMask + 1 places, each 0 or a key's place in Keys plus 1; only the
    // first key line of each key in a section is entered, since a lookup finds the first.
    std::unique_ptr<uint32_t[]> Slots;
    uint32_t SlotMask = 0;
    uint32_t HeaderCount = 0;
    uint32_t KeyCount = 0;
    uint32_t Last =
        0; // the header of m_pLastSection; 0 after the open, as m_pLastSection is the text's start
    uint32_t NextKey = 0; // the key line after the one found last: the loader reads keys in file order

    static uint32_t SlotOf(uint32_t section, uint32_t hash) {
        uint32_t h = hash ^ (section * 0x9E3779B9u);
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        return h ^ (h >> 16);
    }
};

namespace {

// A text of more lines is scanned: its index would be out of proportion (and its sizes could
// overflow in a 32-bit process).
constexpr uint32_t kMaxIndexedLines = 0x01000000;

// The table's size: a power of two at least twice the keys, so that probes stay short.
uint32_t SlotCount(uint32_t keys) {
    uint32_t n = 16;
    while (n < keys * 2ull && n < 0x80000000u) n *= 2;
    return n;
}

} // namespace

// Enters key k unless its section has a key line with an equal key before it.
void CRWINIFILE::EnterKey(uint32_t k) {
    TIniIndex& index = *m_pIndex;
    const TIniIndex::TKey& key = index.Keys[k];
    for (uint32_t slot = TIniIndex::SlotOf(key.Section, key.Hash);; ++slot) {
        uint32_t& place = index.Slots[slot & index.SlotMask];
        if (place == 0) {
            place = k + 1;
            index.Keys[k].First = true;
            return;
        }
        const TIniIndex::TKey& other = index.Keys[place - 1];
        if (other.Section == key.Section && other.Length == key.Length && other.Hash == key.Hash &&
            NamesEqual(m_pBegin + other.Key, m_pBegin + key.Key, key.Length))
            return;
    }
}

void CRWINIFILE::BuildIndex() {
    DropIndex();
    // Every line but the last ends in an LF: a bound for the headers and for the key lines.
    uint32_t lines = 1;
    for (const char* lf = m_pBegin;
         (lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<size_t>(m_pEnd - lf)))); ++lf)
        ++lines;
    if (lines > kMaxIndexedLines) return;
    std::unique_ptr<TIniIndex> index(new (std::nothrow) TIniIndex);
    if (!index) return;
    index->Headers.reset(new (std::nothrow) TIniIndex::THeader[lines]);
    index->Keys.reset(new (std::nothrow) TIniIndex::TKey[lines]);
    if (!index->Headers || !index->Keys) return;

    // Every store below stays within the `lines` places counted above; a text with more lines
    // than were counted (one that changed in between) gets no index and is scanned.
    bool inSection = false; // lines before the first header belong to no section
    const char* next = nullptr;
    for (const char* line = m_pBegin; line < m_pEnd; line = next) {
        const uint32_t length = NextLine(line, m_pEnd, &next);
        const auto offset = static_cast<uint32_t>(line - m_pBegin);
        if (length > 0 && line[0] == '[') {
            if (index->HeaderCount == lines) return;
            TIniIndex::THeader& header = index->Headers[index->HeaderCount++];
            const char* close = static_cast<const char*>(std::memchr(line + 1, ']', length - 1));
            header.Line = offset;
            header.Length = length;
            header.NameLength = close ? static_cast<uint32_t>(close - line - 1) : TIniIndex::kNoName;
            header.Hash = close ? NameHash(line + 1, header.NameLength) : 0;
            inSection = true;
            continue;
        }
        const char *keyBegin = nullptr, *keyEnd = nullptr;
        if (!inSection || length == 0 || IsCommentChar(line[0]) ||
            !KeyOfLine(line, length, &keyBegin, &keyEnd))
            continue;
        if (index->KeyCount == lines) return;
        TIniIndex::TKey& key = index->Keys[index->KeyCount++];
        key.Section = index->HeaderCount - 1;
        key.Line = offset;
        key.Key = static_cast<uint32_t>(keyBegin - m_pBegin);
        key.Length = static_cast<uint32_t>(keyEnd - keyBegin);
        key.Hash = NameHash(keyBegin, key.Length);
        key.First = false;
    }
    const uint32_t slots = SlotCount(index->KeyCount);
    index->Slots.reset(new (std::nothrow) uint32_t[slots]());
    if (!index->Slots) return;
    index->SlotMask = slots - 1;
    m_pIndex = index.release();
    for (uint32_t k = 0; k < m_pIndex->KeyCount; ++k) EnterKey(k);
}

void CRWINIFILE::DropIndex() {
    delete m_pIndex;
    m_pIndex = nullptr;
}

void CRWINIFILE::RestartIndex() {
    if (!m_pIndex) return;
    m_pIndex->Last = 0;
    m_pIndex->NextKey = 0;
}

// The header test of FindSectionLine.
bool CRWINIFILE::HeaderNames(uint32_t i, const char* section, size_t n) const {
    const TIniIndex::THeader& header = m_pIndex->Headers[i];
    const char* line = m_pBegin + header.Line;
    return header.Length >= n + 2 && line[n + 1] == ']' &&
           NamesEqual(line + 1, section, static_cast<uint32_t>(n));
}

// The headers from the one found last to the end, then from the first: the order in which the
// plain scan meets them from m_pLastSection, wrapping to the start.
const char* CRWINIFILE::FindSectionByIndex(const char* section) {
    TIniIndex& index = *m_pIndex;
    const size_t n = std::strlen(section);
    // Runs of lookups stay in one section: the one found last is tried before any hash is made.
    if (index.HeaderCount > 0 && HeaderNames(index.Last, section, n)) {
        m_pLastSection = m_pBegin + index.Headers[index.Last].Line;
        return m_pLastSection;
    }
    // A name without "]" can only be named by a header whose first "]" follows it directly; a
    // name with one is tested against every header.
    const bool plainName = std::memchr(section, ']', n) == nullptr;
    const uint32_t hash = plainName ? NameHash(section, static_cast<uint32_t>(n)) : 0;
    for (uint32_t k = 1; k < index.HeaderCount; ++k) {
        const uint32_t i =
            index.Last + k < index.HeaderCount ? index.Last + k : index.Last + k - index.HeaderCount;
        const TIniIndex::THeader& header = index.Headers[i];
        if (plainName && (header.NameLength != n || header.Hash != hash)) continue;
        if (HeaderNames(i, section, n)) {
            index.Last = i;
            m_pLastSection = m_pBegin + header.Line;
            return m_pLastSection;
        }
    }
    return nullptr;
}

const char* CRWINIFILE::FoundKey(uint32_t k) {
    m_pIndex->NextKey = k + 1;
    return m_pBegin + m_pIndex->Keys[k].Line;
}

const char* CRWINIFILE::FindKeyByIndex(const char* header, const char* key) {
    const TIniIndex& index = *m_pIndex;
    if (index.HeaderCount == 0 || m_pBegin + index.Headers[index.Last].Line != header)
        return FindKeyLine(header, m_pEnd, key);
    const size_t n = std::strlen(key);
    if (index.NextKey < index.KeyCount) {
        const TIniIndex::TKey& next = index.Keys[index.NextKey];
        if (next.Section == index.Last && next.First && next.Length == n &&
            NamesEqual(m_pBegin + next.Key, key, next.Length))
            return FoundKey(index.NextKey);
    }
    const uint32_t hash = NameHash(key, static_cast<uint32_t>(n));
    for (uint32_t slot = TIniIndex::SlotOf(index.Last, hash);; ++slot) {
        const uint32_t place = index.Slots[slot & index.SlotMask];
        if (place == 0) return nullptr;
        const TIniIndex::TKey& entry = index.Keys[place - 1];
        if (entry.Section == index.Last && entry.Length == n && entry.Hash == hash &&
            NamesEqual(m_pBegin + entry.Key, key, entry.Length))
            return FoundKey(place - 1);
    }
}
