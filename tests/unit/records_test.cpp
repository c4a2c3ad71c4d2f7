// Shared records, the cycle-table index rule and the class table.
#include <gtest/gtest.h>

#include <cstring>

#include "pindle_state.h"
#include "shared/class_table.h"
#include "shared/records.h"

// Only the two trailing bytes differ here, and the records must still compare equal, so a plain
// memcmp of the struct would not do.
TEST(Hotkey, EqualityIgnoresPadding) {
    TYPE_HOTKEY a{1, 0, 1, 0x41, {0, 0}};
    TYPE_HOTKEY b{1, 0, 1, 0x41, {0xAB, 0xCD}};
    EXPECT_EQ(a, b);
    // Each row changes one compared field of a. The last row holds 2 against 1, so two nonzero
    // values still count as different.
    const struct {
        TYPE_HOTKEY other;
    } differing[] = {{{0, 0, 1, 0x41, {}}},
                     {{1, 1, 1, 0x41, {}}},
                     {{1, 0, 0, 0x41, {}}},
                     {{1, 0, 1, 0x42, {}}},
                     {{2, 0, 1, 0x41, {}}}};
    for (const auto& c : differing) EXPECT_NE(a, c.other);
}

TEST(CycleTable, LastRecordEndsAtTheSectionEnd) {
    // The first index steps by 30 records and the second by 10, so (9, 2, 9) is 270 + 20 + 9 =
    // 299, the last of 300.
    const size_t offset = GetCycleRecordIndex(9, 2, 9) * sizeof(TYPE_CYCLEINFO);
    EXPECT_EQ(offset, 8277516u);
    EXPECT_EQ(offset + sizeof(TYPE_CYCLEINFO), size_t{CYCLE_TABLE_SIZE});
    EXPECT_EQ(GetCycleRecordIndex(0, 0, 0), 0);
    EXPECT_EQ(GetCycleRecordIndex(3, 1, 4), 104);
}

TEST(ClassTable, CodesAndBlockNames) {
    // The position is the class index, and the loop below reads up to ZHIYE_COUNT, so a new class
    // needs its code here too.
    const char* codes[] = {"LR", "FS", "SS", "ZS", "DZ", "XD", "SM", "MS", "QS", "DK"};
    for (int i = 0; i < ZHIYE_COUNT; ++i) {
        EXPECT_STREQ(g_ClassCodes[i].Code, codes[i]);
        EXPECT_EQ(std::string(GetZhiYeMemName(i)), std::string("BRAMWELD_") + codes[i]);
        EXPECT_EQ(std::string(g_ClassCodes[i].ItemName), std::string(codes[i]) + ".INI");
    }
    EXPECT_STREQ(g_ClassCodes[0].Name, "\xC1\xD4\xC8\xCB"); // 猎人 in GBK
    EXPECT_STREQ(GetZhiYeMemName(-1), "");
    EXPECT_STREQ(GetZhiYeMemName(10), "");
}

TEST(ModuleDir, CutAfterLastBackslash) {
    const struct {
        const char* path;
        const char* dir;
    } cases[] = {
        {"C:\\Games\\Tarnwick\\Pindle.dll", "C:\\Games\\Tarnwick\\"},
        {"C:\\Pindle.dll", "C:\\"},
        {"Pindle.dll", "Pindle.dll"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::strcpy(g_szModuleDir, c.path);
        EXPECT_STREQ(GetModuleDir(), c.dir) << c.path;
    }
    // The buffer is global; emptying it keeps later tests independent of whichever case runs last.
    g_szModuleDir[0] = '\0';
}
