// What the choice chain reads from class data: the class list and the class of an item, the
// talent tabs, a tree's cycles, a cycle's spell rows and focus-cast permission, the position the
// deferred start selects, and the cycle description. Over the sample class data and small texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/class_choice.h"
#include "support/class_slots.h"

namespace {

using TNames = std::vector<std::string>;

enum : int { LR = 0, FS, SS, ZS, DZ, XD, SM, MS, QS, DK };

std::string ClassText(const std::string& employment, const std::string& rest = "") {
    return "[MAIN]\r\nEmployment=" + employment + "\r\n" + rest;
}

// A class whose only cycle "C" holds the given lines.
std::string CycleText(const std::string& lines) {
    return ClassText("测试", "Talent1=T\r\n[T]\r\nCycle1=C\r\n[C]\r\n" + lines);
}

} // namespace

TEST(ClassChoice, ClassListInListOrder) {
    TClassSlots slots;
    slots.PutAllSamples();
    EXPECT_EQ(BuildClassList(), (TNames{"猎人", "法师", "潜行者", "战士", "术士", "德鲁伊", "圣骑士",
                                        "死亡骑士", "牧师", "萨满"}));

    // Without the blocks of FS and ZS; a class with a reader but no Employment has no item either.
    ResetZhiYeIni();
    for (int i : {LR, SS, DZ, XD, SM, MS, QS, DK}) slots.PutSample(i);
    EXPECT_EQ(BuildClassList(),
              (TNames{"猎人", "潜行者", "术士", "德鲁伊", "圣骑士", "死亡骑士", "牧师", "萨满"}));
    ASSERT_NE(slots.Put(FS, ClassText("")), nullptr);
    EXPECT_EQ(BuildClassList().size(), 8u);
}

TEST(ClassChoice, NoClassLoadedGivesAnEmptyList) {
    TClassSlots slots;
    EXPECT_TRUE(BuildClassList().empty());
    EXPECT_EQ(FindClassReader(""), nullptr);
    EXPECT_EQ(FindClassReader("猎人"), nullptr);
    EXPECT_EQ(FindDescReader("猎人"), nullptr);
}

TEST(ClassChoice, TheClassOfAnItem) {
    TClassSlots slots;
    slots.PutAllSamples();
    for (int i = 0; i < ZHIYE_COUNT; ++i)
        EXPECT_EQ(FindClassReader(g_ClassCodes[i].Name), g_pZhiYeIni[i]) << i;
    EXPECT_EQ(FindClassReader("猎"), nullptr); // whole names only
    EXPECT_EQ(FindClassReader("猎人 "), nullptr);
}

TEST(ClassChoice, SameEmploymentTwice) {
    TClassSlots slots;
    // SS (index 2) and ZS (index 3) share a name; MS's name differs in letter case only.
    CRWINIFILE* ss = slots.Put(SS, ClassText("Twin"));
    CRWINIFILE* zs = slots.Put(ZS, ClassText("Twin"));
    CRWINIFILE* ms = slots.Put(MS, ClassText("TWIN"));
    ASSERT_TRUE(ss && zs && ms);
    EXPECT_EQ(BuildClassList(), (TNames{"Twin", "Twin", "TWIN"}));
    // The choice looks up in lookup order (ZS before SS), the description by class index.
    EXPECT_EQ(FindClassReader("Twin"), zs);
    EXPECT_EQ(FindDescReader("Twin"), ss);
    EXPECT_EQ(FindClassReader("TWIN"), ms);
    EXPECT_EQ(FindDescReader("twin"), nullptr);
}

TEST(ClassChoice, ListAndLookupOrders) {
    const int list[] = {LR, FS, DZ, ZS, SS, XD, QS, DK, MS, SM};
    const int lookup[] = {LR, FS, ZS, DZ, SS, XD, SM, QS, MS, DK};
    for (int i = 0; i < ZHIYE_COUNT; ++i) {
        EXPECT_EQ(CLASS_LIST_ORDER[i], list[i]) << i;
        EXPECT_EQ(CLASS_LOOKUP_ORDER[i], lookup[i]) << i;
    }
    // DZ and ZS both present: the list shows DZ first, the lookup tries ZS first.
    TClassSlots slots;
    CRWINIFILE* zs = slots.Put(ZS, ClassText("Same"));
    slots.Put(DZ, ClassText("Same", "Talent1=DZ\r\n"));
    EXPECT_EQ(FindClassReader("Same"), zs);
}

TEST(ClassChoice, StartPositionFromLastEmployment) {
    const struct {
        int last, count, position;
    } cases[] = {
        {0, 10, 0},   {9, 10, 9}, {10, 10, 0}, {11, 10, 0}, {-1, 10, -1},
        {-7, 10, -1}, {0, 0, -1}, {3, 0, -1},  {-1, 0, -1}, {2147483647, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartClassPosition(c.last, c.count), c.position) << c.last << " of " << c.count;
}

TEST(ClassChoice, TalentTabs) {
    TClassSlots slots;
    slots.PutAllSamples();
    // The tabs as an earlier class left them: tab 1 hidden, tab 2 shown.
    const TTalentTabs start{{"天赋一", "天赋二", "天赋三"}, {false, true, false}};
    const struct {
        const char* what;
        CRWINIFILE* reader;
        bool read;
        TTalentTabs tabs;
    } cases[] = {
        {"three trees", g_pZhiYeIni[LR], true, {{"野兽控制", "射击", "生存"}, {true, true, true}}},
        {"no Talent2 line", g_pZhiYeIni[ZS], true, {{"武器", "天赋二", "防护"}, {true, false, true}}},
        {"Talent1 empty",
         slots.Put(FS, ClassText("A", "Talent1=\r\nTalent2=B\r\n")),
         true,
         {{"天赋一", "B", "天赋三"}, {true, true, false}}},
        {"Talent2 empty, Talent3 set",
         slots.Put(SS, ClassText("A", "Talent1=X\r\nTalent2=\r\nTalent3=Z\r\n")),
         true,
         {{"X", "天赋二", "Z"}, {true, false, true}}},
        {"no talents",
         slots.Put(XD, ClassText("A")),
         true,
         {{"天赋一", "天赋二", "天赋三"}, {true, false, false}}},
        {"empty Employment", slots.Put(DZ, ClassText("", "Talent1=X\r\n")), false, start},
        {"no reader", nullptr, false, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTalentTabs tabs = start;
        EXPECT_EQ(ReadTalentTabs(c.reader, tabs), c.read);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(tabs.Caption[t], c.tabs.Caption[t]) << t;
            EXPECT_EQ(tabs.Visible[t], c.tabs.Visible[t]) << t;
        }
    }
}

TEST(ClassChoice, CycleLists) {
    TClassSlots slots;
    slots.PutAllSamples();
    CRWINIFILE* gaps = slots.Put(FS, ClassText("A", "[T]\r\nCycle1=\r\nCycle2=二\r\nCycle5=五\r\n"
                                                    "Cycle10=十\r\nCycle11=十一\r\nCycle0=零\r\n"));
    const struct {
        const char* what;
        CRWINIFILE* reader;
        const char* cls;
        const char* talent;
        bool read;
        TNames cycles;
    } cases[] = {
        {"sample tree", g_pZhiYeIni[LR], "猎人", "射击", true, {"瞄准流循环", "射击群体循环"}},
        {"a cycle of two trees", g_pZhiYeIni[MS], "牧师", "神圣", true, {"团队治疗循环", "神圣单体治疗"}},
        {"first key empty, gaps close up", gaps, "A", "T", true, {"二", "五", "十"}},
        {"section names ignore case",
         slots.Put(SS, ClassText("A", "[tree]\r\nCycle1=c\r\n")),
         "A",
         "TREE",
         true,
         {"c"}},
        {"tree without cycles", gaps, "A", "none", true, {}},
        {"empty class text", gaps, "", "T", false, {"kept"}},
        {"empty talent name", gaps, "A", "", false, {"kept"}},
        {"no reader", nullptr, "A", "T", false, {"kept"}},
    };
    for (const auto& c : cases) {
        TNames cycles{"kept"};
        EXPECT_EQ(ReadCycleList(c.reader, c.cls, c.talent, cycles), c.read) << c.what;
        EXPECT_EQ(cycles, c.cycles) << c.what;
    }
}

TEST(ClassChoice, SpellRowsOfTheSampleCycles) {
    TClassSlots slots;
    slots.PutAllSamples();
    const struct {
        int cls;
        const char* cycle;
        bool focus;
        TNames skills;
    } cases[] = {
        // 稳固射击 twice: one row at its first place; IDLE has none.
        {LR, "瞄准流循环", false, {"猎人印记", "毒蛇钉刺", "奇美拉射击", "瞄准射击", "稳固射击", "奥术射击"}},
        {LR, "野兽群体循环", true, {"误导", "多重射击", "毒蛇钉刺", "杀戮命令", "稳固射击"}},
        // a full-width colon belongs to the name
        {MS, "团队治疗循环", true, {"愈合祷言", "治疗祷言", "真言术：盾", "快速治疗", "恢复"}},
        {FS, "奥术冲击循环", true, {"法术反制", "唤醒", "奥术强化", "奥术飞弹", "奥术冲击", "奥术弹幕"}},
        {LR, "no such cycle", false, {}},
        {LR, "", false, {}},
    };
    for (const auto& c : cases) {
        const TSpellRowList rows = ReadSpellRows(g_pZhiYeIni[c.cls], c.cycle);
        EXPECT_EQ(rows.EnableFocusCast, c.focus) << c.cycle;
        EXPECT_EQ(rows.Skills, c.skills) << c.cycle;
    }
    const TSpellRowList none = ReadSpellRows(nullptr, "瞄准流循环");
    EXPECT_FALSE(none.EnableFocusCast);
    EXPECT_TRUE(none.Skills.empty());
}

TEST(ClassChoice, SpellRowsOfSmallCycles) {
    TClassSlots slots;
    const struct {
        const char* what;
        std::string lines;
        TNames skills;
    } cases[] = {
        {"duplicates keep the first place",
         "Condition1=A:1\r\nCondition2=B:1\r\nCondition3=A:2\r\nCondition4=C:1\r\nCondition5=B:0\r\n",
         {"A", "B", "C"}},
        {"gaps are skipped, all 127 numbers read",
         "Condition2=B:1\r\nCondition9=C:1\r\nCondition101=D:1\r\nCondition127=E:1\r\nCondition128=F:1\r\n"
         "Condition0=G:1\r\n",
         {"B", "C", "D", "E"}},
        {"only IDLE in capitals waits",
         "Condition1=IDLE:1\r\nCondition2=idle:1\r\nCondition3=Idle:1\r\nCondition4=IDLE :1\r\n",
         {"idle", "Idle", "IDLE "}},
        {"no colon, or a colon first: no row",
         "Condition1=NoColon\r\nCondition2=:1\r\nCondition3=X:\r\nCondition4=Y::\r\n",
         {"X", "Y"}},
        {"names are not trimmed before the colon, and case counts",
         "Condition1=火球 :1\r\nCondition2=火球:1\r\nCondition3=ab:1\r\nCondition4=AB:1\r\n",
         {"火球 ", "火球", "ab", "AB"}},
        {"a quoted value loses its quotes", "Condition1=\"Q:1\"\r\n", {"Q"}},
        {"no conditions", "EnableFocusCast=1\r\n", {}},
    };
    for (const auto& c : cases) {
        CRWINIFILE* reader = slots.Put(LR, CycleText(c.lines));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(ReadSpellRows(reader, "C").Skills, c.skills) << c.what;
    }
}

TEST(ClassChoice, HundredAndTwentySevenSkills) {
    TClassSlots slots;
    std::string lines;
    TNames expected;
    for (int i = 1; i <= 127; ++i) {
        lines += "Condition" + std::to_string(i) + "=S" + std::to_string(i) + ":1\r\n";
        expected.push_back("S" + std::to_string(i));
    }
    const TSpellRowList rows = ReadSpellRows(slots.Put(LR, CycleText(lines)), "C");
    EXPECT_EQ(rows.Skills, expected);
    EXPECT_EQ(SpellRowTop(0), 12);
    EXPECT_EQ(SpellRowTop(1), 36);
    EXPECT_EQ(SpellRowTop(2), 60);
    EXPECT_EQ(SpellRowTop(126), 3036);
}

TEST(ClassChoice, EnableFocusCast) {
    TClassSlots slots;
    const struct {
        const char* line;
        bool enabled;
    } cases[] = {
        {"", false},
        {"EnableFocusCast=\r\n", false},
        {"EnableFocusCast=yes\r\n", false},
        {"EnableFocusCast=0\r\n", false},
        {"EnableFocusCast=0x0\r\n", false},
        {"EnableFocusCast=1\r\n", true},
        {"EnableFocusCast=0x10\r\n", true},
        {"EnableFocusCast=010\r\n", true},
        {"EnableFocusCast=-1\r\n", true},
        {"enablefocuscast = 2 \r\n", true},
    };
    for (const auto& c : cases) {
        CRWINIFILE* reader = slots.Put(LR, CycleText(std::string("Condition1=A:1\r\n") + c.line));
        EXPECT_EQ(ReadSpellRows(reader, "C").EnableFocusCast, c.enabled) << c.line;
    }
}

TEST(ClassChoice, CycleDescription) {
    TClassSlots slots;
    slots.PutAllSamples();
    // Lines 1, 2 and 4: the description ends at the missing third.
    EXPECT_EQ(ReadCycleDesc(FindDescReader("法师"), "奥术冲击循环"),
              (TNames{"叠满四层奥术冲击后用奥术飞弹。", "焦点目标施法时用法术反制打断。"}));
    EXPECT_EQ(ReadCycleDesc(FindDescReader("猎人"), "瞄准流循环").size(), 3u);
    EXPECT_TRUE(ReadCycleDesc(FindDescReader("猎人"), "no such cycle").empty());
    EXPECT_TRUE(ReadCycleDesc(FindDescReader("猎人"), "").empty());
    EXPECT_TRUE(ReadCycleDesc(nullptr, "瞄准流循环").empty());

    // A class after indices without readers; a 300-byte line keeps 255 bytes; an empty line ends.
    ResetZhiYeIni();
    const std::string longLine(300, 'x');
    CRWINIFILE* xd = slots.Put(XD, ClassText("德鲁伊", "[C]\r\nDesc1=" + longLine +
                                                           "\r\nDesc2=b\r\nDesc3=\r\n"
                                                           "Desc4=d\r\n"));
    EXPECT_EQ(FindDescReader("德鲁伊"), xd);
    EXPECT_EQ(ReadCycleDesc(xd, "C"), (TNames{std::string(255, 'x'), "b"}));
    EXPECT_EQ(FindDescReader("猎人"), nullptr);
}
