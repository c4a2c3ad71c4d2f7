// KEYSET.INI as Pellmark's settings object writes it (TMemIniFile, key texts as the key edits make them),
// read back by the cycle table loader: names of GBK characters whose second byte is an ASCII
// letter stay apart from those whose second byte differs only in case, and a skill name written
// in another letter case than the class data's finds its entry. Native only, as the loader's
// own tests (fixed block names).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/key_capture.h"
#include "app/mem_ini_file.h"
#include "loader.h"
#include "pindle_state.h"
#include "shared/keyset_names.h"
#include "support/class_data_block.h"
#include "support/cycle_table.h"
#include "support/temp_dir.h"

namespace {

// 丄 is 0x81 0x41 and 乤 is 0x81 0x61 in GBK: one lead byte, second bytes "A" and "a".
const std::string kUpper = "丄";
const std::string kLower = "乤";
const std::string kClass = "猎" + kUpper;          // the class display name (Employment)
const std::string kTree = kLower + "射击";         // talent tree
const std::string kCycle = "单" + kUpper + kLower; // cycle

const std::string kClassData = "[MAIN]\r\nEmployment=" + kClass + "\r\nTalent1=" + kTree + "\r\n[" + kTree +
                               "]\r\nCycle1=" + kCycle + "\r\n[" + kCycle +
                               "]\r\n"
                               "Condition1=" +
                               kUpper +
                               "技:SpellCD[1]<1\r\n"
                               "Condition2=" +
                               kLower +
                               "技:SpellCD[2]<1\r\n"
                               "Condition3=Arcane Shot:SpellCD[3]<1\r\n"
                               "Condition4=arcane shot:SpellCD[4]<1\r\n"
                               "Condition5=Steady:SpellCD[5]<1\r\n";

// The text of a key edit after the player pressed key with these modifiers.
std::string KeyText(bool corvaneEdit, uint16_t key, bool shift = false, bool ctrl = false, bool alt = false) {
    TShiftState state;
    state.Shift = shift;
    state.Ctrl = ctrl;
    state.Alt = alt;
    std::string text;
    EXPECT_TRUE(KeyDownText(corvaneEdit, key, state, text));
    return text;
}

} // namespace

TEST(LoaderRoundTrip, KeysetWrittenBySettingsObjectLoadsTheCycleTable) {
    TTempDir dir;
    std::vector<TYPE_CYCLEINFO> table(CYCLE_RECORD_COUNT);
    TClassDataBlock block(GetZhiYeMemName(0), kClassData);
    std::snprintf(g_szModuleDir, sizeof g_szModuleDir, "%s", dir.File("").c_str());
    g_pAllTianFuMem = table.data();
    TYPE_RELOADGEN reload{};
    g_pReloadGenMem = &reload;

    const std::string switches = BuildClassSectionName(kClass, kCycle);
    const std::string skills = BuildClassSectionName(kClass, kTree);
    {
        TMemIniFile keyset(dir.File(KEYSET_FILE_NAME));
        keyset.WriteString(kClass, kCycle, KeyText(true, 0x74)); // F5
        keyset.WriteBool(switches, KEY_FOCUS_CAST, true);
        keyset.WriteBool(switches, kUpper + "技", false);
        keyset.WriteBool(switches, kLower + "技", true);
        keyset.WriteBool(switches, "ARCANE SHOT", true);
        keyset.WriteString(skills, kUpper + "技", KeyText(false, '1'));
        keyset.WriteString(skills, kLower + "技", KeyText(false, '2', true));
        keyset.WriteString(skills, "ARCANE SHOT", KeyText(false, '3', false, false, true));
        keyset.WriteString(skills, "arcane Shot",
                           KeyText(false, '4', false, false, true)); // the same entry, rewritten
        keyset.WriteString(skills, "steady", KeyText(false, 0x70, false, true, true));
        keyset.UpdateFile();
    }
    EXPECT_EQ(ReloadAllZhiYe(), 0);

    const TYPE_CYCLEINFO& record = table[GetCycleRecordIndex(0, 0, 0)];
    EXPECT_EQ(record.CycleName, kCycle);
    EXPECT_EQ(record.CorvaneKey, MakeKey(0x74));
    EXPECT_EQ(record.FocusCast, 1);
    // Condition1's skill is switched off; 乤技 keeps its own switch and key.
    const struct {
        int index;
        const char* expression;
        TYPE_HOTKEY key;
    } expected[] = {
        {2, "SpellCD[2]<1", MakeKey('2', 1)},
        {3, "SpellCD[3]<1", MakeKey('4', 0, 0, 1)},
        {4, "SpellCD[4]<1", MakeKey('4', 0, 0, 1)},
        {5, "SpellCD[5]<1", MakeKey(0x70, 0, 1, 1)},
    };
    for (size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record.Conditions[k].ConditionIndex, expected[k].index);
        EXPECT_STREQ(record.Conditions[k].Expression, expected[k].expression);
        EXPECT_EQ(record.Conditions[k].SpellKey, expected[k].key);
    }
    EXPECT_STREQ(record.Conditions[std::size(expected)].Expression, "");

    g_pAllTianFuMem = nullptr;
    g_pReloadGenMem = nullptr;
    g_szModuleDir[0] = '\0';
}
