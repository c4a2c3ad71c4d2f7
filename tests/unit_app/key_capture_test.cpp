// The key edits: the text each key press gives in the Corvane key edit and in a spell row's key
// edit, whether the key is consumed, the wheel latch, and the pointer test of the wheel handlers.
#include <gtest/gtest.h>

#include <string>

#include "app/key_capture.h"

namespace {

constexpr TShiftState NONE{};
constexpr TShiftState SHIFT{true, false, false};
constexpr TShiftState ALT{false, true, false};
constexpr TShiftState CTRL{false, false, true};
constexpr TShiftState CTRL_ALT{false, true, true};
constexpr TShiftState ALT_SHIFT{true, true, false};
constexpr TShiftState ALL{true, true, true};

constexpr bool CORVANE = true;
constexpr bool ROW = false;
const char* const KEPT = nullptr; // the edit keeps its text and the key is not consumed

class KeyCapture : public ::testing::Test {
protected:
    void SetUp() override { g_bWheelLatch = false; }
    void TearDown() override { g_bWheelLatch = false; }

    // The edit's text after a key-down in an edit that held "old".
    static std::string Press(bool corvane, uint16_t key, TShiftState shift, bool* consumed) {
        std::string text = "old";
        *consumed = KeyDownText(corvane, key, shift, text);
        return text;
    }
};

} // namespace

TEST_F(KeyCapture, KeyDownTexts) {
    const struct {
        const char* what;
        bool corvane;
        uint16_t key;
        TShiftState shift;
        const char* text;
    } cases[] = {
        {"Corvane: Ctrl+Q drops the modifier", CORVANE, 'Q', CTRL, "Q"},
        {"Corvane: all modifiers dropped", CORVANE, 'Q', ALL, "Q"},
        {"Corvane: F5", CORVANE, 0x74, NONE, "F5"},
        {"Corvane: Shift alone", CORVANE, 16, SHIFT, KEPT},
        {"Corvane: Ctrl alone", CORVANE, 17, CTRL, KEPT},
        {"Corvane: Alt alone", CORVANE, 18, ALT, KEPT},
        {"Corvane: Ctrl held, then Alt", CORVANE, 18, CTRL_ALT, KEPT},
        {"Corvane: Backspace", CORVANE, 0x08, NONE, "DEL"},
        {"Corvane: the = key", CORVANE, 0xBB, NONE, "="},
        {"Corvane: keypad 0", CORVANE, 0x60, NONE, "NUM0"},
        {"Corvane: Tab", CORVANE, 0x09, NONE, "TAB"},
        {"Corvane: a key without a name (Num Lock)", CORVANE, 0x90, NONE, ""},
        {"Corvane: left Windows key", CORVANE, 0x5B, NONE, "CMD"},
        {"Corvane: right Windows key", CORVANE, 0x5C, NONE, "CMD"},
        {"row: Ctrl+Alt+1", ROW, '1', CTRL_ALT, "CTRL + ALT + 1"},
        {"row: Alt+Shift+F12", ROW, 0x7B, ALT_SHIFT, "ALT + SHIFT + F12"},
        {"row: all three", ROW, 'Z', ALL, "CTRL + ALT + SHIFT + Z"},
        {"row: Shift+F3", ROW, 0x72, SHIFT, "SHIFT + F3"},
        {"row: Q", ROW, 'Q', NONE, "Q"},
        {"row: Ctrl alone", ROW, 17, CTRL, "CTRL + "},
        {"row: Shift alone", ROW, 16, SHIFT, "SHIFT + "},
        {"row: Ctrl held, then Alt", ROW, 18, CTRL_ALT, "CTRL + ALT + "},
        {"row: Ctrl+Backspace", ROW, 0x08, CTRL, "CTRL + DEL"},
        {"row: Ctrl+Break, a key without a name", ROW, 0x03, CTRL, "CTRL + "},
        {"row: Backspace", ROW, 0x08, NONE, "DEL"},
        {"row: Num Lock", ROW, 0x90, NONE, ""},
        {"row: Shift+Space", ROW, 0x20, SHIFT, "SHIFT + SPACE"},
        {"row: Alt+keypad +", ROW, 0x6B, ALT, "ALT + NUMPLUS"},
        {"row: Windows key", ROW, 0x5C, NONE, "CMD"},
        {"row: a modifier code without its flag", ROW, 17, NONE, ""},
    };
    for (const auto& c : cases) {
        bool consumed = false;
        const std::string text = Press(c.corvane, c.key, c.shift, &consumed);
        EXPECT_EQ(consumed, c.text != KEPT) << c.what;
        EXPECT_EQ(text, c.text == KEPT ? "old" : c.text) << c.what;
    }
}

TEST_F(KeyCapture, WheelLatchHoldsUntilAKeyUpWithoutModifiers) {
    // What the wheel handler does when the pointer is over the focused Corvane key edit.
    std::string corvane = WheelKeyText(true);
    g_bWheelLatch = true;
    EXPECT_EQ(corvane, "Mouse Wheel Up");

    const struct {
        const char* what;
        bool down; // else a key-up
        bool corvane;
        uint16_t key;
        TShiftState shift;
        const char* text; // after a key-down
    } steps[] = {
        {"Q pressed: ignored", true, CORVANE, 'Q', NONE, KEPT},
        {"in a spell row too", true, ROW, 'Q', CTRL, KEPT},
        {"Q released with Ctrl held", false, CORVANE, 'Q', CTRL, nullptr},
        {"still ignored", true, CORVANE, 'Q', NONE, KEPT},
        {"Ctrl released, Shift still held", false, CORVANE, 17, SHIFT, nullptr},
        {"still ignored", true, CORVANE, 'W', NONE, KEPT},
        {"Q released, no modifier", false, CORVANE, 'Q', NONE, nullptr},
        {"Q pressed again", true, CORVANE, 'Q', NONE, "Q"},
        {"and in a spell row", true, ROW, 'Q', CTRL, "CTRL + Q"},
    };
    for (const auto& s : steps) {
        if (!s.down) {
            KeyUpRearm(s.shift);
            continue;
        }
        std::string text = corvane;
        EXPECT_EQ(KeyDownText(s.corvane, s.key, s.shift, text), s.text != KEPT) << s.what;
        EXPECT_EQ(text, s.text == KEPT ? corvane : s.text) << s.what;
    }
    EXPECT_FALSE(g_bWheelLatch);
}

TEST_F(KeyCapture, WheelTexts) {
    EXPECT_STREQ(WheelKeyText(true), "Mouse Wheel Up");
    EXPECT_STREQ(WheelKeyText(false), "Mouse Wheel Down");
}

TEST_F(KeyCapture, PointInControlCountsBothEdges) {
    // The Corvane key edit: left 100, top 42, 229 by 20 in its panel.
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {100, 42, true},  {329, 62, true},  {200, 50, true}, {99, 50, false}, {330, 50, false},
        {200, 41, false}, {200, 63, false}, {-5, -5, false}, {100, 62, true}, {329, 42, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInControl(c.x, c.y, 100, 42, 229, 20), c.inside) << c.x << "," << c.y;
    // Far-off coordinates do not wrap round.
    EXPECT_FALSE(PointInControl(-2147483647 - 1, 0, 2147483647, 0, 10, 10));
    EXPECT_TRUE(PointInControl(2147483647, 5, 2147483640, 0, 100, 10));
}
