// Key names of every 16-bit code, and the status bar's key text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/key_names.h"

TEST(KeyNames, EveryCodeHasItsNameOrItsDecimalNumber) {
    std::map<unsigned, std::string> named = {
        {0xC0, "`"},    {0xBD, "-"},     {0xBB, ""},    {0x08, ""},    {0xDB, "["},  {0xDD, "]"},
        {0xDC, "\\"},   {0x0D, "ENTER"}, {0x1B, "ESC"}, {0xBA, ";"},   {0xDE, "'"},  {0xBC, ","},
        {0xBE, "."},    {0xBF, "/"},     {0x5B, "CMD"}, {0x5C, "CMD"}, {0x26, "UP"}, {0x28, "DOWN"},
        {0x25, "LEFT"}, {0x27, "RIGHT"}, {0x70, "F1"},  {0x71, "F2"},  {0x72, "F3"}, {0x73, "F4"},
        {0x74, "F5"},   {0x75, "F6"},    {0x76, "F7"},  {0x77, "F8"},  {0x78, "F9"}, {0x79, "F10"},
        {0x7A, "F11"},  {0x7B, "F12"},
    };
    for (char c = 'A'; c <= 'Z'; ++c) named[static_cast<unsigned>(c)] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) named[static_cast<unsigned>(c)] = std::string(1, c);
    ASSERT_EQ(named.size(), 68u);

    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const auto it = named.find(code);
        const std::string expected = it != named.end() ? it->second : std::to_string(code);
        ASSERT_EQ(KeyCodeToName(static_cast<uint16_t>(code)), expected) << "code " << code;
    }
    // A few of the decimal names, spelt out.
    EXPECT_EQ(KeyCodeToName(0x09), "9");       // Tab
    EXPECT_EQ(KeyCodeToName(0x20), "32");      // Space
    EXPECT_EQ(KeyCodeToName(0x60), "96");      // numeric keypad 0
    EXPECT_EQ(KeyCodeToName(0x69), "105");     // numeric keypad 9
    EXPECT_EQ(KeyCodeToName(0xFFFA), "65530"); // read unsigned
    EXPECT_EQ(KeyCodeToName(0), "0");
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
        {0, 0, 1, 0xBB, "ALT+"},  // a key whose name is empty
        {0, 0, 0, 0x20, "32"},
        {0, 0, 0, 0xFFFA, "65530"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatHotkey(c.shift, c.ctrl, c.alt, c.vkey), c.text) << c.text;
}
