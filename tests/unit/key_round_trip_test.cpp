// The key texts that Pellmark's key edits write, read back by Pindle's parser: every code a key
// event can carry (1 to 255) and the two wheel codes, in the Corvane key edit and, with every
// set of held modifiers, in a spell row. Each text gives the key that was pressed, or no key.
#include <gtest/gtest.h>

#include <string>

#include "app/key_capture.h"
#include "app/key_names.h"
#include "key_text.h"

namespace {

constexpr uint16_t VK_LWIN = 0x5B, VK_RWIN = 0x5C;

bool IsModifierKey(unsigned code) {
    return code == 16 || code == 17 || code == 18;
}

// The code a name gives back: its own, but the left Windows key for the right one ("CMD").
uint16_t ReadBackCode(unsigned code) {
    return static_cast<uint16_t>(code == VK_RWIN ? VK_LWIN : code);
}

} // namespace

TEST(KeyRoundTrip, EveryNameReadsBackAsItsKeyOrIsEmpty) {
    std::vector<unsigned> codes;
    for (unsigned code = 1; code <= 255; ++code) codes.push_back(code);
    codes.push_back(VK_WHEEL_UP);
    codes.push_back(VK_WHEEL_DOWN);
    int named = 0;
    for (const unsigned code : codes) {
        const std::string name = KeyCodeToName(static_cast<uint16_t>(code));
        TYPE_HOTKEY key{};
        const bool hasKey = ParseKeyText(name.c_str(), key);
        if (name.empty()) {
            EXPECT_FALSE(hasKey) << "code " << code;
            continue;
        }
        ++named;
        EXPECT_TRUE(hasKey) << "code " << code << " \"" << name << '"';
        EXPECT_EQ(key, (TYPE_HOTKEY{0, 0, 0, ReadBackCode(code), {}}))
            << "code " << code << " \"" << name << '"';
    }
    // Letters, digits and the table's rows: the keys players bind are among them.
    EXPECT_EQ(named, 106);
}

TEST(KeyRoundTrip, TheKeyEditsTextsGiveThePressedKeyWithTheHeldModifiers) {
    g_bWheelLatch = false;
    for (unsigned code = 1; code <= 255; ++code) {
        const uint16_t vk = static_cast<uint16_t>(code);
        const bool hasName = !KeyCodeToName(vk).empty() && !IsModifierKey(code);
        for (unsigned held = 0; held < 8; ++held) {
            const TShiftState shift{(held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
            for (const bool corvane : {true, false}) {
                std::string text;
                if (!KeyDownText(corvane, vk, shift, text))
                    continue; // a modifier alone: the edit keeps its text
                TYPE_HOTKEY key{};
                ParseKeyText(text.c_str(), key);
                const bool words = !corvane; // a Corvane key carries no modifier words
                const TYPE_HOTKEY expected{words && shift.Shift,
                                           words && shift.Ctrl,
                                           words && shift.Alt,
                                           static_cast<uint16_t>(hasName ? ReadBackCode(code) : 0),
                                           {}};
                EXPECT_EQ(key, expected) << "code " << code << " held " << held << " \"" << text << '"';
                if (!hasName && corvane) {
                    EXPECT_EQ(text, "") << "code " << code;
                }
            }
        }
    }
    // The wheel texts of the Corvane key edit.
    for (const bool up : {true, false}) {
        TYPE_HOTKEY key{};
        EXPECT_TRUE(ParseKeyText(WheelKeyText(up), key));
        EXPECT_EQ(key, (TYPE_HOTKEY{0, 0, 0, up ? VK_WHEEL_UP : VK_WHEEL_DOWN, {}}));
    }
}
