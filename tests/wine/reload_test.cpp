// ReloadAllZhiYe end to end under Wine: class-data blocks made the way the update run makes
// them, KEYSET.INI beside Pindle.dll, the library loaded by full path, the table read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/class_table.h"
#include "shared/object_names.h"
#include "shared/records.h"
#include "support/class_data_block.h"
#include "wine/support/pindle_host.h"

namespace {

// Drives the library's reload export and checks the shared cycle table it leaves behind. Both
// tests first create the class-data blocks and a program folder with the key settings, since the
// reload draws on them, then call ReloadFrom, and only then map the table read-only by name
// through CycleTable. Blocks, folder, section and view are locals, so they are released when a
// test ends, also when an ASSERT cuts it short.
int ReloadFrom(const TProgramFolder& folder) {
    return CallPindle(folder, "ReloadAllZhiYe");
}

// The caller owns both wrappers and must keep view alive while it uses the returned pointer, which
// points into that mapping. A length of 0 maps the whole section.
const TYPE_CYCLEINFO* CycleTable(TUniqueHandle& section, TUniqueView& view) {
    section.Reset(OpenFileMappingA(FILE_MAP_READ, FALSE, CYCLE_TABLE_NAME));
    if (section) view.Reset(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, 0));
    return view.As<TYPE_CYCLEINFO>();
}

} // namespace

TEST(Reload, FillsTheTableFromBlocksAndKeyset) {
    const std::string hunter = "猎人", tree = "射击", cycle = "单体";
    // Key names count from 1 and record indexes from 0, so Talent2 and Cycle3 land in record (0,
    // 1, 2). Condition1 and Condition4 are expected in slots 0 and 1, with the gap closed up and
    // each keeping its own number.
    TClassDataBlock lr("BRAMWELD_LR", "[MAIN]\r\nEmployment=" + hunter + "\r\nTalent2=" + tree + "\r\n[" +
                                          tree + "]\r\nCycle3=" + cycle + "\r\n[" + cycle +
                                          "]\r\nCondition1=Steady:SpellCD[5]<1\r\nCondition4=IDLE:1\r\n");
    TClassDataBlock dk("BRAMWELD_DK", "[MAIN]\r\nEmployment=D\r\nTalent1=T\r\n[T]\r\nCycle1=C\r\n[C]\r\n"
                                      "Condition2=Strike:HasBuff[1]\r\n");
    ASSERT_TRUE(lr.Ok() && dk.Ok());
    TProgramFolder folder("tarnwick_reload_", "[" + hunter + "]\r\n" + cycle + "=Mouse Wheel Up\r\n\r\n[" +
                                                  hunter + "-" + cycle + "]\r\nFocusCast=1\r\n\r\n[" +
                                                  hunter + "-" + tree +
                                                  "]\r\nSteady=CTRL + ALT + F2\r\n\r\n"
                                                  "[D]\r\nC=F7\r\n\r\n[D-T]\r\nStrike=SHIFT + Q\r\n\r\n");
    ASSERT_EQ(ReloadFrom(folder), 0);

    TUniqueHandle section;
    TUniqueView view;
    const TYPE_CYCLEINFO* table = CycleTable(section, view);
    ASSERT_NE(table, nullptr) << "the table must outlive FreeLibrary";

    const TYPE_CYCLEINFO& lrRecord = table[GetCycleRecordIndex(0, 1, 2)];
    EXPECT_EQ(lrRecord.CorvaneKey, (TYPE_HOTKEY{0, 0, 0, VK_WHEEL_UP, {}}));
    EXPECT_EQ(lrRecord.FocusCast, 1);
    EXPECT_EQ(lrRecord.CycleName, cycle);
    EXPECT_EQ(lrRecord.Conditions[0].ConditionIndex, 1);
    EXPECT_STREQ(lrRecord.Conditions[0].Expression, "SpellCD[5]<1");
    // CTRL + ALT + F2 sets the second and third flags and 0x71, the virtual-key code of F2.
    EXPECT_EQ(lrRecord.Conditions[0].SpellKey, (TYPE_HOTKEY{0, 1, 1, 0x71, {}}));
    EXPECT_EQ(lrRecord.Conditions[1].ConditionIndex, 4);
    // IDLE has no line in the key settings, so its hotkey stays all zero.
    EXPECT_EQ(lrRecord.Conditions[1].SpellKey, (TYPE_HOTKEY{}));
    EXPECT_STREQ(lrRecord.Conditions[2].Expression, "");

    const TYPE_CYCLEINFO& dkRecord = table[GetCycleRecordIndex(9, 0, 0)];
    EXPECT_EQ(dkRecord.CorvaneKey, (TYPE_HOTKEY{0, 0, 0, 0x76, {}}));
    EXPECT_EQ(dkRecord.FocusCast, 0);
    EXPECT_EQ(dkRecord.Conditions[0].ConditionIndex, 2);
    EXPECT_EQ(dkRecord.Conditions[0].SpellKey, (TYPE_HOTKEY{1, 0, 0, 'Q', {}}));

    // Records that no class data names stay as a new table has them.
    const TYPE_CYCLEINFO& untouched = table[GetCycleRecordIndex(0, 0, 0)];
    EXPECT_EQ(untouched.CorvaneKey, (TYPE_HOTKEY{}));
    EXPECT_STREQ(untouched.CycleName, "");
}

TEST(Reload, SampleClassDataLoadsForEveryClass) {
    // The blocks must live until the reload has run; unique_ptr keeps them at fixed addresses
    // while the vector grows.
    std::vector<std::unique_ptr<TClassDataBlock>> blocks;
    for (const auto& code : g_ClassCodes) {
        const std::string text = ReadClassDataFixture(code.ItemName);
        ASSERT_FALSE(text.empty()) << code.ItemName;
        blocks.push_back(std::make_unique<TClassDataBlock>(code.BlockName, text));
    }
    TProgramFolder folder("tarnwick_reload_", "[MAIN]\r\nWowPath=C:\\\r\n\r\n");
    ASSERT_EQ(ReloadFrom(folder), 0);

    TUniqueHandle section;
    TUniqueView view;
    const TYPE_CYCLEINFO* table = CycleTable(section, view);
    ASSERT_NE(table, nullptr);
    // z indexes both the table and g_ClassCodes, so the two must share one class order.
    for (int z = 0; z < ZHIYE_COUNT; ++z) {
        const TYPE_CYCLEINFO& first = table[GetCycleRecordIndex(z, 0, 0)];
        EXPECT_NE(first.CycleName[0], '\0') << g_ClassCodes[z].Code;
        EXPECT_NE(first.Conditions[0].Expression[0], '\0') << g_ClassCodes[z].Code;
    }
}
