// The cycle table loader over class-data blocks and a KEYSET.INI on disk. Native only: it needs
// the fixed block names, which parallel test processes under one Wine server would share (the
// Wine test reload_test covers the real sections).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loader.h"
#include "pindle_state.h"
#include "shared/class_table.h"
#include "support/class_data_block.h"
#include "support/temp_dir.h"

namespace {

// GBK names, spelled in UTF-8 here and converted by the compiler.
const std::string kHunter = "猎人";
// The names are used both as values and as section titles below, so one spelling has to match in
// the class data, in KEYSET.INI and in the expected CycleName.
const std::string kShooting = "射击";
const std::string kSurvival = "生存";
const std::string kSingle = "单体";
const std::string kArea = "群体";

// Talent2 is absent and the single-target cycle stands under both trees, so two records are filled
// from one condition section. Numbers 3 and 4 are missing, and several of the other conditions are
// ones the loader must drop.
const std::string kHunterData = "[MAIN]\r\nEmployment=" + kHunter + "\r\nTalent1=" + kShooting +
                                "\r\nTalent3=" + kSurvival +
                                "\r\n"
                                "[" +
                                kShooting + "]\r\nCycle1=" + kSingle + "\r\nCycle2=" + kArea +
                                "\r\n"
                                "[" +
                                kSurvival + "]\r\nCycle1=" + kSingle +
                                "\r\nCycle3=\r\n"
                                "[" +
                                kSingle +
                                "]\r\n"
                                "Condition1=Steady:SpellCD[5]<1\r\n"
                                "Condition2=IDLE:HasBuff[3]\r\n"
                                "Condition5=Arcane:Param[3]>60\r\n"
                                "Condition6=Off:1\r\n"
                                "Condition7=no colon\r\n"
                                "Condition8=:1\r\n"
                                "Condition9=Multi:a:b\r\n"
                                "Condition10=idle:2\r\n"
                                "Condition11=Last:4\r\n"
                                "[" +
                                kArea + "]\r\nCondition1=Volley:1\r\n";

// Three kinds of section are read: [class] gives a cycle's Corvane key, [class-cycle] gives
// FocusCast and the skill switches, and [class-tree] gives the skill keys. The area cycle and its
// skill Volley appear nowhere, which exercises the defaults.
const std::string kKeyset = "[" + kHunter + "]\r\n" + kSingle +
                            "=F5\r\n\r\n"
                            "[" +
                            kHunter + "-" + kSingle +
                            "]\r\nFocusCast=1\r\nOff=0\r\n\r\n"
                            "[" +
                            kHunter + "-" + kShooting +
                            "]\r\nSteady=CTRL + 1\r\nIDLE=F9\r\n"
                            "Arcane=SHIFT + 2\r\nMulti=3\r\nLast=5\r\n\r\n"
                            "[" +
                            kHunter + "-" + kSurvival + "]\r\nSteady=ALT + 4\r\n\r\n";

// The key code comes first here but fourth in TYPE_HOTKEY, after shift, ctrl and alt; the last
// member is zeroed. Key(0) stands for "no key".
TYPE_HOTKEY Key(uint16_t vk, uint32_t shift = 0, uint32_t ctrl = 0, uint32_t alt = 0) {
    return TYPE_HOTKEY{shift, ctrl, alt, vk, {}};
}

// The loader reaches its table, generation counter and directory through globals, so the fixture
// points these at its own members. Class 0 starts with valid data and the other classes have no
// block until a test calls SetClassData.
class LoaderTest : public testing::Test {
protected:
    void SetUp() override {
        std::snprintf(g_szModuleDir, sizeof g_szModuleDir, "%s", m_dir.File("").c_str());
        // Must run before data() is stored in g_pAllTianFuMem: a later change of the vector's size
        // could move its storage and leave the global dangling.
        m_table.assign(CYCLE_RECORD_COUNT, TYPE_CYCLEINFO{});
        // Sentinels show what a load must leave alone.
        for (auto& record : m_table) {
            record.CorvaneKey = Key(0x99);
            std::strcpy(record.CycleName, "old");
            for (auto& entry : record.Conditions) std::strcpy(entry.Expression, "old");
        }
        g_pAllTianFuMem = m_table.data();
        g_pReloadGenMem = &m_reload;
        WriteKeyset(kKeyset);
        SetClassData(0, kHunterData);
    }
    void TearDown() override {
        // The globals outlive the fixture, while the table and the counter are destroyed with it.
        g_pAllTianFuMem = nullptr;
        g_pReloadGenMem = nullptr;
        g_szModuleDir[0] = '\0';
    }
    void WriteKeyset(const std::string& text) { WriteFileBytes(m_dir.File("KEYSET.INI"), text); }
    // Replaces the block of class z, which must be below ZHIYE_COUNT. Assignment alone would build
    // the new block while the old one still held the name, hence the separate reset. A valid of 0
    // gives a block the loader refuses.
    void SetClassData(int z, const std::string& text, int32_t valid = 1) {
        m_blocks[z].reset(); // before the new one takes the name
        m_blocks[z] = std::make_unique<TClassDataBlock>(GetZhiYeMemName(z), text, valid);
    }
    // All three indexes count from 0, so Talent3 and Cycle1 of class 0 are Record(0, 2, 0).
    TYPE_CYCLEINFO& Record(int z, int t, int c) { return m_table[GetCycleRecordIndex(z, t, c)]; }

    TTempDir m_dir;
    std::vector<TYPE_CYCLEINFO> m_table;
    TYPE_RELOADGEN m_reload{};
    std::unique_ptr<TClassDataBlock> m_blocks[ZHIYE_COUNT];
};

// The expression is not owned: a string whose c_str() is passed must outlive the check.
struct ExpectedEntry {
    int index;
    const char* expression;
    TYPE_HOTKEY key;
};

// Checks that the entries lie packed from index 0 and are followed by an end mark, an entry with
// empty text and no key. With freshTable it also reads one entry past the mark, so expected must
// then leave at least two entries free. Pass false once an earlier load has overwritten the "old"
// texts.
void ExpectEntries(const TYPE_CYCLEINFO& record, const std::vector<ExpectedEntry>& expected,
                   bool freshTable = true) {
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(record.Conditions[k].ConditionIndex, expected[k].index) << "entry " << k;
        EXPECT_STREQ(record.Conditions[k].Expression, expected[k].expression) << "entry " << k;
        EXPECT_EQ(record.Conditions[k].SpellKey, expected[k].key) << "entry " << k;
    }
    const TYPE_CONDITION& end = record.Conditions[expected.size()];
    EXPECT_STREQ(end.Expression, "");
    EXPECT_EQ(end.SpellKey, Key(0));
    if (freshTable) {
        EXPECT_STREQ(record.Conditions[expected.size() + 1].Expression, "old")
            << "entries after the end are kept";
    }
}

} // namespace

TEST_F(LoaderTest, LoadsCyclesPackedInConditionOrder) {
    // A result of 0 does not prove that anything was loaded: the same value comes back when the
    // table pointer is null. The records themselves have to be checked.
    EXPECT_EQ(ReloadAllZhiYe(), 0);
    const TYPE_CYCLEINFO& single = Record(0, 0, 0);
    EXPECT_EQ(single.CorvaneKey, Key(0x74));
    EXPECT_EQ(single.FocusCast, 1);
    EXPECT_EQ(single.CycleName, kSingle);
    // Gaps, the switched-off skill, no colon and an empty skill name leave no hole; IDLE has no
    // key whatever KEYSET.INI says, while "idle" is an ordinary skill that reads the same entry
    // (key names ignore letter case); the second colon stays.
    ExpectEntries(single, {{1, "SpellCD[5]<1", Key('1', 0, 1)},
                           {2, "HasBuff[3]", Key(0)},
                           {5, "Param[3]>60", Key('2', 1)},
                           {9, "a:b", Key('3')},
                           {10, "2", Key(0x78)},
                           {11, "4", Key('5')}});

    // With no [class-cycle] section FocusCast reads as 0, but Volley is still loaded: a skill
    // without a switch entry counts as switched on.
    const TYPE_CYCLEINFO& area = Record(0, 0, 1);
    EXPECT_EQ(area.CorvaneKey, Key(0)) << "no Corvane key text";
    EXPECT_EQ(area.FocusCast, 0);
    ExpectEntries(area, {{1, "1", Key(0)}});
}

// Corvane key, FocusCast and switches depend on class and cycle, so both trees share them; skill
// keys depend on class and tree. Steady is therefore CTRL + 1 under the first tree and ALT + 4
// here. Skills with no key text in this tree keep their entry, with no key.
TEST_F(LoaderTest, SameCycleInTwoTreesTakesEachTreesSkillKeys) {
    ReloadAllZhiYe();
    const TYPE_CYCLEINFO& survival = Record(0, 2, 0); // Talent3 fills talent index 2
    EXPECT_EQ(survival.CorvaneKey, Key(0x74));
    EXPECT_EQ(survival.FocusCast, 1);
    ExpectEntries(survival, {{1, "SpellCD[5]<1", Key('4', 0, 0, 1)},
                             {2, "HasBuff[3]", Key(0)},
                             {5, "Param[3]>60", Key(0)},
                             {9, "a:b", Key(0)},
                             {10, "2", Key(0)},
                             {11, "4", Key(0)}});
}

TEST_F(LoaderTest, WhatNoLoadReachesKeepsItsContents) {
    ReloadAllZhiYe();
    for (int c = 0; c < CYCLE_COUNT; ++c) EXPECT_STREQ(Record(0, 1, c).CycleName, "old") << "no Talent2";
    EXPECT_STREQ(Record(0, 2, 2).CycleName, "old") << "empty Cycle3";
    // The first tree names only Cycle1 and Cycle2. A load does not clear records it has no cycle
    // for.
    EXPECT_STREQ(Record(0, 0, 2).CycleName, "old");
    for (int t = 0; t < TIANFU_COUNT; ++t) EXPECT_STREQ(Record(3, t, 0).CycleName, "old") << "no block";
}

TEST_F(LoaderTest, ReloadFollowsChangedSettings) {
    ReloadAllZhiYe();
    // The last skill switched off and a key text removed.
    std::string changed = kKeyset;
    changed.replace(changed.find("Off=0"), 5, "Off=0\r\nLast=0");
    // 15 is the length of the searched text. Only the first tree's line matches, since the other
    // tree has ALT + 4, and the entry stays with an empty value.
    changed.replace(changed.find("Steady=CTRL + 1"), 15, "Steady=");
    WriteKeyset(changed);
    ReloadAllZhiYe();
    // The first load filled entries 0 to 5 and put its end mark at 6. Now five entries remain and
    // the mark falls on 5, so entry 6 holds an empty text instead of "old" and the fresh-table
    // check would fail.
    ExpectEntries(Record(0, 0, 0),
                  {{1, "SpellCD[5]<1", Key(0)},
                   {2, "HasBuff[3]", Key(0)},
                   {5, "Param[3]>60", Key('2', 1)},
                   {9, "a:b", Key('3')},
                   {10, "2", Key(0x78)}},
                  false);
    // Entry 5 held condition 11 before. The mark resets text and key but not the number, so the
    // end of a list is told by the empty text, never by ConditionIndex.
    EXPECT_EQ(Record(0, 0, 0).Conditions[5].ConditionIndex, 11) << "the end mark keeps its number";
    EXPECT_STREQ(Record(0, 0, 0).Conditions[6].Expression, "") << "the old end mark is not touched";
}

TEST_F(LoaderTest, HundredConditionsFillEveryEntry) {
    std::string text = "[MAIN]\nEmployment=W\nTalent1=T\n[T]\nCycle1=C\n[C]\n";
    // One condition more than the hundred of the test's name, to show that the surplus one does no
    // harm to the entries before it.
    for (int n = 1; n <= 101; ++n) text += "Condition" + std::to_string(n) + "=S:" + std::to_string(n) + "\n";
    SetClassData(3, text);
    ReloadAllZhiYe();
    const TYPE_CYCLEINFO& record = Record(3, 0, 0);
    // A full list has no end mark, so whoever walks it must also stop at CONDITION_COUNT.
    // ExpectEntries would read past the array here.
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        EXPECT_EQ(record.Conditions[k].ConditionIndex, k + 1);
        EXPECT_EQ(record.Conditions[k].Expression, std::to_string(k + 1));
    }
}

TEST_F(LoaderTest, NothingLoadsWithoutKeysetOrWithoutView) {
    std::filesystem::remove(m_dir.File("KEYSET.INI"));
    EXPECT_FALSE(LoadAllZhiYe(0));
    WriteKeyset("");
    EXPECT_FALSE(LoadAllZhiYe(0)) << "an empty file cannot be opened";
    EXPECT_STREQ(Record(0, 0, 0).CycleName, "old");

    // The settings are valid again, which leaves the null table pointer as the only reason for the
    // next failure.
    WriteKeyset(kKeyset);
    g_pAllTianFuMem = nullptr;
    EXPECT_EQ(ReloadAllZhiYe(), 0);
    EXPECT_FALSE(LoadAllZhiYe(0));
    g_pAllTianFuMem = m_table.data();
    EXPECT_STREQ(Record(0, 0, 0).CycleName, "old");

    // without the reload generation no write could be marked: nothing is written
    g_pReloadGenMem = nullptr;
    EXPECT_EQ(ReloadAllZhiYe(), 0);
    EXPECT_FALSE(LoadAllZhiYe(0));
    EXPECT_STREQ(Record(0, 0, 0).CycleName, "old");
    g_pReloadGenMem = &m_reload;
}

// One call adds 2 to an even count, whether it loads all classes or a single one. From 7 the count
// ends at 10, not 8: even again.
TEST_F(LoaderTest, EveryReloadMovesTheGenerationOnToAnEvenCount) {
    EXPECT_EQ(ReloadAllZhiYe(), 0);
    EXPECT_EQ(m_reload.Generation, 2u);
    EXPECT_TRUE(LoadAllZhiYe(0));
    EXPECT_EQ(m_reload.Generation, 4u);
    // a count left odd by a reload that never ended moves on past it as well
    m_reload.Generation = 7;
    EXPECT_EQ(ReloadAllZhiYe(), 0);
    EXPECT_EQ(m_reload.Generation, 10u);
    EXPECT_STREQ(Record(0, 0, 0).CycleName, kSingle.c_str());
}

// The text is the same as in SetUp and only the valid argument differs. A refused class does not
// stop the reload, which goes on to class 1; that class loads even though KEYSET.INI has no
// section for it.
TEST_F(LoaderTest, InvalidBlockKeepsItsClassAndOthersLoad) {
    SetClassData(0, kHunterData, 0);
    SetClassData(1, "[MAIN]\nEmployment=M\nTalent1=T\n[T]\nCycle1=C\n[C]\nCondition1=S:1\n");
    EXPECT_FALSE(LoadAllZhiYe(0));
    ReloadAllZhiYe();
    EXPECT_STREQ(Record(0, 0, 0).CycleName, "old");
    EXPECT_STREQ(Record(1, 0, 0).CycleName, "C");
}

TEST_F(LoaderTest, OverlongNamesAndTextsAreNotCut) {
    // Each pair straddles a limit: 63 bytes of name and 255 of expression still fit, one byte more
    // drops the whole condition or cycle. The 62-byte cycle name would fit by itself, but "E-" in
    // front makes the section name 64 bytes.
    const std::string name63(63, 'n'), name64(64, 'n');
    const std::string expr255(255, '1'), expr256(256, '1');
    std::string text = "[MAIN]\nEmployment=E\nTalent1=T\n[T]\nCycle1=C\nCycle2=" + name64 +
                       "\nCycle3=" + std::string(62, 'c') +
                       "\n[C]\n"
                       "Condition1=" +
                       name63 +
                       ":1\n"
                       "Condition2=" +
                       name64 +
                       ":1\n"
                       "Condition3=S:" +
                       expr255 +
                       "\n"
                       "Condition4=S:" +
                       expr256 + "\n";
    SetClassData(2, text);
    WriteKeyset("[E-T]\n" + name63 + "=F1\nS=" + std::string(64, 'A') + "\n");
    ReloadAllZhiYe();
    // Conditions 2 and 4 are dropped and the rest closes up. The 64-byte key text of S gives no
    // key, yet condition 3 stays.
    ExpectEntries(Record(2, 0, 0), {{1, "1", Key(0x70)}, {3, expr255.c_str(), Key(0)}});
    EXPECT_STREQ(Record(2, 0, 1).CycleName, "old") << "a 64-byte cycle name";
    EXPECT_STREQ(Record(2, 0, 2).CycleName, "old") << "E-name would need 64 bytes";
}

// Without a colon the result is 0 and both buffers keep their "-". An empty skill name still
// counts as a split here; it is the loader that drops such a condition.
TEST(SplitSpellCondition, SplitsAtTheFirstColon) {
    const struct {
        const char* text;
        int result;
        const char* skill;
        const char* expression;
    } cases[] = {
        {"A:B", 1, "A", "B"}, {"A:B:C", 1, "A", "B:C"},  {":X", 1, "", "X"},
        {"A:", 1, "A", ""},   {"no colon", 0, "-", "-"}, {"", 0, "-", "-"},
    };
    for (const auto& c : cases) {
        char skill[64] = "-", expression[260] = "-";
        EXPECT_EQ(SplitSpellCondition(c.text, skill, expression), c.result) << c.text;
        EXPECT_STREQ(skill, c.skill) << c.text;
        EXPECT_STREQ(expression, c.expression) << c.text;
    }
}

// The loader against its plain form (every value read each time, readers scanning without an
// index) over texts where a value read once could be taken for another: sections named twice,
// names differing in letter case, a tree and a cycle of one name, skills repeated across cycles.
TEST_F(LoaderTest, LoadsAsThePlainReadsDo) {
    // T names both a tree and a cycle, A and a differ only in case, and one skill is called
    // FocusCast, so its switch has the same key name as the cycle's own flag.
    const std::string classData = "[MAIN]\r\nEmployment=" + kHunter +
                                  "\r\nTalent1=T\r\nTalent2=t2\r\n"
                                  "[T]\r\nCycle1=A\r\nCycle2=T\r\nCycle3=a\r\n[t2]\r\nCycle1=A\r\n"
                                  "[A]\r\nCondition1=Sk:1\r\nCondition2=sk:2\r\nCondition3=Sk:3\r\n"
                                  "Condition4=IDLE:4\r\nCondition5=Other:5\r\nCondition6=Sk:6\r\n"
                                  "[T]\r\nCondition1=Sk:7\r\nCondition2=FocusCast:8\r\nCondition3=Sk:9\r\n";
    const std::string e = kHunter;
    const std::vector<std::string> keysets = {
        "[" + e + "]\r\nA=F1\r\nT=F2\r\n[" + e + "-A]\r\nOther=0\r\n[" + e +
            "-T]\r\nSk=1\r\nsk=CTRL + 2\r\n"
            "Other=3\r\n[" +
            e + "-A]\r\nSk=0\r\nOther=1\r\n[" + e + "-T]\r\nSk=ALT + 4\r\n",
        "[" + e + "-T]\r\nSk=5\r\nFocusCast=1\r\n[" + e + "]\r\nA=F3\r\n[" + e +
            "-t]\r\nsk=6\r\nOther=SHIFT + 7\r\n"
            "[" +
            e + "-t2]\r\nSk=8\r\n[" + e + "-a]\r\nsk=0\r\n[" + e + "-T]\r\nSk=9\r\n[" + e + "]\r\nA=F9\r\n",
    };
    for (const std::string& keyset : keysets) {
        WriteKeyset(keyset);
        SetClassData(0, classData);
        SetClassData(3, classData);
        ReloadAllZhiYePlain();
        // A copy is needed because the next reload writes into the same table.
        const std::vector<TYPE_CYCLEINFO> plain = m_table;
        ReloadAllZhiYe();
        // Compares raw bytes, so indexes, keys and whatever follows a text's terminator must agree
        // too, not just the visible strings.
        ASSERT_EQ(std::memcmp(plain.data(), m_table.data(), plain.size() * sizeof plain[0]), 0) << keyset;
        // Two loads that both found no keys would also compare equal; this count rules that out.
        int keys = 0;
        for (int c = 0; c < 3; ++c)
            for (const TYPE_CONDITION& entry : Record(0, 0, c).Conditions) keys += entry.SpellKey.VKey != 0;
        EXPECT_GT(keys, 0) << "the texts load keys";
        EXPECT_EQ(std::memcmp(&Record(0, 0, 0), &Record(3, 0, 0), sizeof(TYPE_CYCLEINFO)), 0)
            << "each class reads KEYSET.INI from its start";
    }
}
