// Key text parser: modifier words anywhere in the text, the key name after the last "+".
// Lenient on purpose: it also reads hand-edited texts, and anything it does not know is no key.
#include "key_text.h"

#include <cstring>

#include "shared/key_name_table.h"

int FindSubString(const char* text, const char* pattern) {
    if (!text || !pattern || text[0] == '\0') return 0;
    const char* found = std::strstr(text, pattern);
    return found ? static_cast<int>(found - text) + 1 : 0;
}

namespace {

// The key name: what follows the last "+" and the one byte after it, or the whole text when it
// has no "+" or only one at its very start.
const char* FindKeyName(const char* text, size_t length) {
    const char* plus = std::strrchr(text, '+');
    if (!plus || plus == text) return text;
    const size_t start = static_cast<size_t>(plus - text) + 2;
    return start < length ? text + start : text + length;
}

uint16_t LookUpKeyName(const char* name) {
    if (name[0] == '\0') return 0;
    if (const uint16_t code = FindKeyNameCode(name)) return code;
    // A lone byte is its own code, read as a signed char: bytes above 0x7F widen to 0xFF80 and up.
    if (name[1] == '\0')
        return static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(name[0])));
    return 0;
}

// FindSubString(text, word) != 0 for a word that is not empty, over a text of known length:
// the loader parses thousands of key texts.
bool ContainsWord(const char* text, size_t length, const char* word, size_t wordLength) {
    const char* end = text + length;
    for (const char* p = text; end - p >= static_cast<ptrdiff_t>(wordLength); ++p) {
        p = static_cast<const char*>(std::memchr(p, word[0], static_cast<size_t>(end - p)));
        if (!p || end - p < static_cast<ptrdiff_t>(wordLength)) return false;
        if (std::memcmp(p, word, wordLength) == 0) return true;
    }
    return false;
}

} // namespace

bool ParseKeyText(const char* text, TYPE_HOTKEY& key) {
    if (!text) text = "";
    const size_t length = std::strlen(text);
    key.Shift = ContainsWord(text, length, "SHIFT", 5) ? 1 : 0;
    key.Ctrl = ContainsWord(text, length, "CTRL", 4) ? 1 : 0;
    key.Alt = ContainsWord(text, length, "ALT", 3) ? 1 : 0;
    key.VKey = LookUpKeyName(FindKeyName(text, length));
    return key.VKey != 0;
}
