// Key text: the parser's grammar and its edge cases, the names table, and FindSubString.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "key_text.h"
#include "shared/key_name_table.h"

namespace {

struct TKeyCase {
    const char* text;
    uint32_t shift, ctrl, alt;
    uint16_t vkey;
};

} // namespace

TEST(KeyText, Grammar) {
    const TKeyCase cases[] = {
        {"CTRL + ALT + SHIFT + A", 1, 1, 1, 0x41},
        {"ALT + SHIFT + F1", 1, 0, 1, 0x70},
        {"CTRL + ALT + SHIFT + 7", 1, 1, 1, 0x37},
        {"F5", 0, 0, 0, 0x74},
        {"F12", 0, 0, 0, 0x7B},
        {"A", 0, 0, 0, 0x41},
        {"Z", 0, 0, 0, 0x5A},
        {"0", 0, 0, 0, 0x30},
        {"-", 0, 0, 0, 0xBD},
        {"/", 0, 0, 0, 0xBF},
        {"SHIFT + .", 1, 0, 0, 0xBE},
        {"CTRL + \\", 0, 1, 0, 0xDC},
        {"ALT + =", 0, 0, 1, 0xBB},
        {"Mouse Wheel Up", 0, 0, 0, VK_WHEEL_UP},
        {"Mouse Wheel Down", 0, 0, 0, VK_WHEEL_DOWN},
        {"DEL", 0, 0, 0, 0x08},
        {"CMD", 0, 0, 0, 0x5B},
        {"TAB", 0, 0, 0, 0x09},
        {"SHIFT + SPACE", 1, 0, 0, 0x20},
        {"CTRL + NUM0", 0, 1, 0, 0x60},
        {"ALT + NUMPLUS", 0, 0, 1, 0x6B},
        {"DELETE", 0, 0, 0, 0x2E},
        {"F24", 0, 0, 0, 0x87},
        // a "+" in a name would end the modifier part: why the keypad's plus is "NUMPLUS"
        {"ALT + NUM+", 0, 0, 1, 0},
        // a lone modifier stands for no key, also with its last blank trimmed
        {"SHIFT + ", 1, 0, 0, 0},
        {"SHIFT +", 1, 0, 0, 0},
        {"CTRL + ALT + ", 0, 1, 1, 0},
        // without blanks the byte after "+" is skipped unseen
        {"CTRL+X", 0, 1, 0, 0},
        {"CTRL+XY", 0, 1, 0, 0x59},
        // a decimal name is a key name, not a code
        {"9", 0, 0, 0, 0x39},
        {"96", 0, 0, 0, 0},
        {"CTRL + 187", 0, 1, 0, 0},
        // words and names are case-sensitive
        {"ctrl + a", 0, 0, 0, 0x61},
        {"f5", 0, 0, 0, 0},
        {"mouse wheel up", 0, 0, 0, 0},
        {"+", 0, 0, 0, 0x2B},
        {"++", 0, 0, 0, 0},
        {"Tab", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        // modifier words count anywhere, without separators, also inside the key name
        {"SHIFTCTRLALT", 1, 1, 1, 0},
        {"X + SHIFT", 1, 0, 0, 0},
        {"A + B + C", 0, 0, 0, 0x43},
        // the name runs to the end of the text, blanks included: only whole names match
        {"CTRL + F5 ", 0, 1, 0, 0},
        {"CTRL +  F5", 0, 1, 0, 0},
        // a lone byte is read as a signed char and widened
        {"\xC1", 0, 0, 0, 0xFFC1},
        {"\x7F", 0, 0, 0, 0x7F},
    };
    for (const auto& c : cases) {
        TYPE_HOTKEY key{9, 9, 9, 9, {0xAB, 0xCD}};
        const bool hasKey = ParseKeyText(c.text, key);
        EXPECT_EQ(hasKey, c.vkey != 0) << '"' << c.text << '"';
        EXPECT_EQ(key.Shift, c.shift) << '"' << c.text << '"';
        EXPECT_EQ(key.Ctrl, c.ctrl) << '"' << c.text << '"';
        EXPECT_EQ(key.Alt, c.alt) << '"' << c.text << '"';
        EXPECT_EQ(key.VKey, c.vkey) << '"' << c.text << '"';
        EXPECT_EQ(key.Padding[0], 0xAB);
        EXPECT_EQ(key.Padding[1], 0xCD);
    }
}

TEST(KeyText, EveryTableNameAndEveryLetterAndDigit) {
    for (int i = 0; i < KEYNAME_COUNT; ++i) {
        // A name that two rows share ("CMD") gives the first row's key.
        int first = 0;
        while (std::strcmp(g_KeyNames[first].Name, g_KeyNames[i].Name) != 0) ++first;
        const uint16_t expected = g_KeyNames[first].VKey;
        TYPE_HOTKEY key{};
        EXPECT_TRUE(ParseKeyText(g_KeyNames[i].Name, key));
        EXPECT_EQ(key.VKey, expected) << g_KeyNames[i].Name;
        const std::string combined = std::string("CTRL + ALT + SHIFT + ") + g_KeyNames[i].Name;
        EXPECT_TRUE(ParseKeyText(combined.c_str(), key));
        EXPECT_EQ(key, (TYPE_HOTKEY{1, 1, 1, expected, {}})) << combined;
    }
    for (int f = 1; f <= 12; ++f) {
        TYPE_HOTKEY key{};
        ParseKeyText(("F" + std::to_string(f)).c_str(), key);
        EXPECT_EQ(key.VKey, 0x6F + f) << f;
    }
    for (const char* chars : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"}) {
        for (const char* p = chars; *p; ++p) {
            const char text[] = {'A', 'L', 'T', ' ', '+', ' ', *p, '\0'};
            TYPE_HOTKEY key{};
            EXPECT_TRUE(ParseKeyText(text, key));
            EXPECT_EQ(key.VKey, static_cast<uint16_t>(*p)) << text;
            EXPECT_EQ(key.Alt, 1u);
        }
    }
}

// Settings written by earlier versions of the key edits read as they did: the names of that
// time give their keys; every other key was written as its code in decimal, which gives the key
// of the digit when it has one digit ("9", from Tab, is the 9 key) and no key otherwise ("32",
// from Space, or "96", from the keypad's 0).
TEST(KeyText, TextsOfEarlierSettingsReadAsBefore) {
    const struct {
        const char* name;
        uint16_t vkey;
    } earlier[] = {
        {"`", 0xC0},
        {"-", 0xBD},
        {"[", 0xDB},
        {"]", 0xDD},
        {"\\", 0xDC},
        {"ENTER", 0x0D},
        {"ESC", 0x1B},
        {";", 0xBA},
        {"'", 0xDE},
        {",", 0xBC},
        {".", 0xBE},
        {"/", 0xBF},
        {"CMD", 0x5B},
        {"UP", 0x26},
        {"DOWN", 0x28},
        {"LEFT", 0x25},
        {"RIGHT", 0x27},
        {"F1", 0x70},
        {"F9", 0x78},
        {"F12", 0x7B},
        {"A", 0x41},
        {"Z", 0x5A},
        {"", 0},
        {"Mouse Wheel Up", VK_WHEEL_UP},
        {"Mouse Wheel Down", VK_WHEEL_DOWN},
    };
    for (const auto& e : earlier) {
        TYPE_HOTKEY key{};
        ParseKeyText(e.name, key);
        EXPECT_EQ(key.VKey, e.vkey) << '"' << e.name << '"';
    }
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const std::string number = std::to_string(code);
        const uint16_t expected = code <= 9 ? static_cast<uint16_t>('0' + code) : 0;
        for (const std::string& text : {number, "CTRL + ALT + " + number}) {
            TYPE_HOTKEY key{};
            ParseKeyText(text.c_str(), key);
            ASSERT_EQ(key.VKey, expected) << '"' << text << '"';
        }
    }
}

TEST(KeyText, NullAndLongTexts) {
    TYPE_HOTKEY key{1, 1, 1, 1, {}};
    EXPECT_FALSE(ParseKeyText(nullptr, key));
    EXPECT_EQ(key, (TYPE_HOTKEY{0, 0, 0, 0, {}}));

    // Longer than any stored key text: still read to its NUL and no further.
    std::string text(300, 'x');
    text += " + F7";
    EXPECT_TRUE(ParseKeyText(text.c_str(), key));
    EXPECT_EQ(key.VKey, 0x76);

    // A text whose last "+" is its final byte, in a block of exactly its size: the name would
    // start after the NUL, which the sanitizer would catch if it were read.
    std::unique_ptr<char[]> exact(new char[5]);
    std::memcpy(exact.get(), "ALT+", 5);
    EXPECT_FALSE(ParseKeyText(exact.get(), key));
    EXPECT_EQ(key.Alt, 1u);
}

TEST(FindSubString, Positions) {
    const struct {
        const char* text;
        const char* pattern;
        int position;
    } cases[] = {
        {"CTRL + A", "CTRL", 1},
        {"CTRL + ALT + A", "ALT", 8},
        {"ALTALT", "ALT", 1},
        {"abc", "c", 3},
        {"abc", "abcd", 0},
        {"abc", "", 1},
        {"", "", 0},
        {"", "A", 0},
        {"aAa", "A", 2},
        {"SHIF", "SHIFT", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSubString(c.text, c.pattern), c.position)
            << '"' << c.text << "\" \"" << c.pattern << '"';
    EXPECT_EQ(FindSubString(nullptr, "A"), 0);
    EXPECT_EQ(FindSubString("A", nullptr), 0);
}
