// Numbered key names and composite class section names, in both forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shared/keyset_names.h"

// Runs the two name builders over tables of inputs and checks the returned flag, the text and the
// byte just past the stated size. Each builder comes in two forms: one fills a caller's buffer
// and, when the name does not fit, returns false with an empty text; the other returns a
// std::string and has no size limit. The buffer is filled with 'x' before each table row, so a
// write past the stated size shows up.
TEST(KeysetNames, NumberedKeys) {
    const struct {
        const char* word;
        int n;
        size_t size;
        bool fits;
        const char* expected;
    } cases[] = {
        {KEY_CYCLE, 1, 64, true, "Cycle1"},
        {KEY_CYCLE, 10, 64, true, "Cycle10"},
        {KEY_CONDITION, 100, 64, true, "Condition100"},
        {KEY_TALENT, 0, 64, true, "Talent0"},
        {KEY_DESC, 2147483647, 64, true, "Desc2147483647"},
        {KEY_CYCLE, 10, 8, true, "Cycle10"}, // exactly size - 1 bytes
        {KEY_CYCLE, 10, 7, false, ""},
        {KEY_CYCLE, 1, 1, false, ""},
        {"", 7, 64, true, "7"},
        {KEY_CYCLE, -1, 64, false, ""},
    };
    for (const auto& c : cases) {
        char out[80];
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(BuildNumberedKey(out, c.size, c.word, c.n), c.fits) << c.word << c.n << " in " << c.size;
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(out[c.size], 'x') << "wrote past size " << c.size;
        EXPECT_EQ(BuildNumberedKey(std::string(c.word), c.n),
                  c.n < 0 ? "" : std::string(c.word) + std::to_string(c.n));
    }
    // With a size of 0 there is no room even for a NUL, so the failed call must leave the byte
    // alone instead of emptying the text.
    char untouched = 'x';
    EXPECT_FALSE(BuildNumberedKey(&untouched, 0, KEY_CYCLE, 1));
    EXPECT_EQ(untouched, 'x');
    EXPECT_FALSE(BuildNumberedKey(nullptr, 64, KEY_CYCLE, 1));
}

TEST(KeysetNames, ClassSectionNames) {
    const std::string hunter = "猎人", cycle = "瞄准流循环";
    const std::string joined = hunter + "-" + cycle; // 4 + 1 + 10 bytes in GBK
    ASSERT_EQ(joined.size(), 15u);
    const std::string name63(58, 'n'); // 4 + 1 + 58 = 63: the longest that a 64-byte buffer holds
    // A joined name of 15 bytes needs 16 with its NUL: size 16 fits and size 15 fails. Two empty
    // parts still give the one byte "-", which needs a size of 2.
    const struct {
        std::string employment, name;
        size_t size;
        bool fits;
        std::string expected;
    } cases[] = {
        {hunter, cycle, 64, true, joined},
        {hunter, cycle, 16, true, joined},
        {hunter, cycle, 15, false, ""},
        {hunter, name63, 64, true, hunter + "-" + name63},
        {hunter, name63 + "n", 64, false, ""},
        {" A ", " B", 64, true, " A - B"}, // joined as bytes, nothing trimmed or folded
        {"", "", 64, true, "-"},
        {"", "", 1, false, ""},
    };
    for (const auto& c : cases) {
        char out[80];
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(BuildClassSectionName(out, c.size, c.employment.c_str(), c.name.c_str()), c.fits) << c.size;
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(out[c.size], 'x') << "wrote past size " << c.size;
    }
    EXPECT_EQ(BuildClassSectionName(hunter, name63 + "n"), hunter + "-" + name63 + "n");
    EXPECT_EQ(BuildClassSectionName(std::string(), std::string()), "-");
    // The buffer starts with text, so the empty string below proves that the failed call itself
    // wrote the NUL.
    char out[8] = "xxxxxxx";
    EXPECT_FALSE(BuildClassSectionName(out, sizeof(out), nullptr, "a"));
    EXPECT_STREQ(out, "");
}
