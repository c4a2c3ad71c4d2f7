// The add-on copy's rule over file ages and its paths.
#include <gtest/gtest.h>

#include "app/addon_copy.h"

namespace {

// Packed DOS date and time: 2024-05-06 10:20:s (seconds in two-second units).
constexpr int32_t Age(int twoSeconds, int minute = 20) {
    return static_cast<int32_t>((((2024 - 1980) << 9 | 5 << 5 | 6) << 16) | (10 << 11) | (minute << 5) |
                                twoSeconds);
}

} // namespace

TEST(AddonCopy, CopiesWhenTheSourceIsNewerByMoreThanOneUnit) {
    const struct {
        int32_t source, target;
        bool copy;
    } cases[] = {
        {Age(10), -1, true},           // missing target
        {-1, Age(10), false},          // missing source
        {-1, -1, false},               // neither
        {Age(10), Age(10), false},     // equal
        {Age(11), Age(10), false},     // two seconds newer: difference 1
        {Age(12), Age(10), true},      // four seconds newer
        {Age(10), Age(12), false},     // older
        {Age(0, 21), Age(29), true},   // next minute
        {INT32_MIN, INT32_MAX, false}, // wraps to 1
        {INT32_MAX, INT32_MIN, false}, // wraps to -1
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddonFileNeedsCopy(c.source, c.target), c.copy) << c.source << " " << c.target;
}

TEST(AddonCopy, PathsInTheGameFolder) {
    EXPECT_EQ(GameFolderPrefix(""), "");
    EXPECT_EQ(GameFolderPrefix("C:\\Games\\WoW"), "C:\\Games\\WoW\\");
    EXPECT_EQ(GameFolderPrefix("D:\\"), "D:\\");
    EXPECT_EQ(GameFolderPrefix("D:\\魔兽世界"), "D:\\魔兽世界\\");
    // The second byte of a double-byte character may be 0x5C: it is no trailing backslash.
    EXPECT_EQ(GameFolderPrefix("D:\\\xD5\x5C"), "D:\\\xD5\x5C\\");
    EXPECT_EQ(AddonFolder("C:\\WoW\\"), "C:\\WoW\\Interface\\AddOns\\Bramweld");
    EXPECT_STREQ(ADDON_FILES[0], "Bramweld.lua");
    EXPECT_STREQ(ADDON_FILES[1], "Bramweld.toc");
}
