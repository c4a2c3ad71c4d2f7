// Key names of every 16-bit code, and the status bar's key text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/key_names.h"

// The names are stored in KEYSET.INI and shown to the player: spelt out here, so that none
// changes unnoticed.
TEST(KeyNames, EveryCodeHasItsNameOrNone) {
    std::map<unsigned, std::string> named = {
        {0xC0, "`"},
        {0xBD, "-"},
        {0xBB, "="},
        {0x08, "DEL"},
        {0xDB, "["},
        {0xDD, "]"},
        {0xDC, "\\"},
        {0x0D, "ENTER"},
        {0x1B, "ESC"},
        {0xBA, ";"},
        {0xDE, "'"},
        {0xBC, ","},
        {0xBE, "."},
        {0xBF, "/"},
        {0x5B, "CMD"},
        {0x5C, "CMD"},
        {0x26, "UP"},
        {0x28, "DOWN"},
        {0x25, "LEFT"},
        {0x27, "RIGHT"},
        {0xFFFA, "Mouse Wheel Up"},
        {0xFFFB, "Mouse Wheel Down"},
        {0x09, "TAB"},
        {0x20, "SPACE"},
        {0x2D, "INS"},
        {0x2E, "DELETE"},
        {0x24, "HOME"},
        {0x23, "END"},
        {0x21, "PGUP"},
        {0x22, "PGDN"},
        {0x13, "PAUSE"},
        {0x6A, "NUM*"},
        {0x6B, "NUMPLUS"},
        {0x6D, "NUM-"},
        {0x6E, "NUM."},
        {0x6F, "NUM/"},
    };
    for (char c = 'A'; c <= 'Z'; ++c) named[static_cast<unsigned>(c)] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) named[static_cast<unsigned>(c)] = std::string(1, c);
    for (unsigned n = 0; n <= 9; ++n) named[0x60 + n] = "NUM" + std::to_string(n);
    for (unsigned f = 1; f <= 24; ++f) named[0x6F + f] = "F" + std::to_string(f);
    ASSERT_EQ(named.size(), 106u);

    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const auto it = named.find(code);
        const std::string expected = it != named.end() ? it->second : std::string();
        ASSERT_EQ(KeyCodeToName(static_cast<uint16_t>(code)), expected) << "code " << code;
    }
}

TEST(KeyNames, FormatHotkey) {
    const struct {
        uint32_t shift, ctrl, alt;
        uint16_t vkey;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, ""},
        {1, 1, 1, 0, ""}, // no key: no modifiers either
        {0, 0, 0, 'Q', "Q"},
        {1, 1, 0, 0x72, "CTRL+SHIFT+F3"},
        {1, 0, 1, '1', "ALT+SHIFT+1"},
        {1, 1, 1, 0x0D, "CTRL+ALT+SHIFT+ENTER"},
        {0, 7, 0, 'A', "CTRL+A"}, // any nonzero flag is held
        {0, 0, 1, 0xBB, "ALT+="},
        {0, 0, 0, 0x20, "SPACE"},
        {1, 0, 0, 0x60, "SHIFT+NUM0"},
        {0, 0, 0, 0x08, "DEL"},
        // only a hand-edited one-byte text gives a key without a name: its number
        {0, 0, 0, 0x2A, "42"},
        {0, 1, 0, 0xFFC1, "CTRL+65473"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatHotkey(c.shift, c.ctrl, c.alt, c.vkey), c.text) << c.text;
}
