// Key text: the parser's grammar and its edge cases, the names table, and FindSubString.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "key_text.h"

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
        TYPE_HOTKEY key{};
        EXPECT_TRUE(ParseKeyText(g_KeyNames[i].Name, key));
        EXPECT_EQ(key.VKey, g_KeyNames[i].VKey) << g_KeyNames[i].Name;
        const std::string combined = std::string("CTRL + ") + g_KeyNames[i].Name;
        EXPECT_TRUE(ParseKeyText(combined.c_str(), key));
        EXPECT_EQ(key.VKey, g_KeyNames[i].VKey) << combined;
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
