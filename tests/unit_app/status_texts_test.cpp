// The status bar: the four panel texts of a status record over the class readers, and the guarded
// copy of a record that another process may be writing while it is copied.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/status_texts.h"
#include "support/class_slots.h"

namespace {

TYPE_SPELLINFO Record(int32_t zhiYe, int32_t tianFu, const char* cycle, int32_t condition,
                      TYPE_HOTKEY key = {}) {
    TYPE_SPELLINFO info{};
    info.ZhiYe = zhiYe;
    info.TianFu = tianFu;
    std::strncpy(info.CycleName, cycle, sizeof info.CycleName);
    info.ConditionIndex = condition;
    info.SpellKey = key;
    return info;
}

TYPE_HOTKEY Key(uint32_t shift, uint32_t ctrl, uint32_t alt, uint16_t vkey) {
    TYPE_HOTKEY key{};
    key.Shift = shift;
    key.Ctrl = ctrl;
    key.Alt = alt;
    key.VKey = vkey;
    return key;
}

} // namespace

TEST(StatusTexts, PanelsOfARecord) {
    TClassSlots slots;
    slots.PutSample(0); // 猎人
    slots.Put(5,
              "[MAIN]\r\nEmployment=德鲁伊\r\nTalent1=平衡\r\n[C]\r\nCondition1=NoColon\r\nCondition2=:x\r\n"
              "Condition4=IDLE :1\r\nCondition5=idle:1\r\n");
    const struct {
        const char* what;
        TYPE_SPELLINFO info;
        const char* panel[4];
    } cases[] = {
        {"a skill",
         Record(0, 1, "瞄准流循环", 3, Key(0, 1, 0, 0x72)),
         {"猎人(射击)", "技能: 奇美拉射击", "按键: CTRL+F3", "条件3"}},
        {"Shift, Alt and 1",
         Record(0, 0, "野兽单体循环", 2, Key(1, 0, 1, '1')),
         {"猎人(野兽控制)", "技能: 狂野怒火", "按键: ALT+SHIFT+1", "条件2"}},
        {"an IDLE step", Record(0, 1, "瞄准流循环", 9), {"猎人(射击)", "等待施法", "按键: ", "条件9"}},
        {"talent index 2 reads Talent3",
         Record(0, 2, "生存单体循环", 1, Key(0, 0, 0, 'Q')),
         {"猎人(生存)", "技能: 爆炸射击", "按键: Q", "条件1"}},
        {"no such talent", Record(0, 3, "x", 1), {"猎人()", "技能: ", "按键: ", "条件1"}},
        {"negative talent", Record(0, -1, "x", 1), {"猎人()", "技能: ", "按键: ", "条件1"}},
        {"largest talent index", Record(0, INT32_MAX, "x", 1), {"猎人()", "技能: ", "按键: ", "条件1"}},
        {"cycle name section ignores case",
         Record(5, 0, "c", 4),
         {"德鲁伊(平衡)", "技能: IDLE ", "按键: ", "条件4"}},
        {"idle in small letters is a skill",
         Record(5, 0, "C", 5),
         {"德鲁伊(平衡)", "技能: idle", "按键: ", "条件5"}},
        {"condition without a colon", Record(5, 0, "C", 1), {"德鲁伊(平衡)", "技能: ", "按键: ", "条件1"}},
        {"condition that begins with one",
         Record(5, 0, "C", 2),
         {"德鲁伊(平衡)", "技能: ", "按键: ", "条件2"}},
        {"missing condition", Record(5, 0, "C", 3), {"德鲁伊(平衡)", "技能: ", "按键: ", "条件3"}},
        {"negative condition", Record(5, 0, "C", -3), {"德鲁伊(平衡)", "技能: ", "按键: ", "条件-3"}},
        {"empty cycle name", Record(5, 0, "", 1), {"德鲁伊(平衡)", "技能: ", "按键: ", "条件1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStatusTexts texts;
        ASSERT_TRUE(BuildStatusTexts(c.info, texts));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(texts.Panel[i], c.panel[i]) << "panel " << i;
    }
}

TEST(StatusTexts, EngineFault) {
    EXPECT_STREQ(EngineFaultText(true, true), "");
    EXPECT_STREQ(EngineFaultText(true, false), "钩子设置失败");
    EXPECT_STREQ(EngineFaultText(false, true), "引擎装载失败");
    EXPECT_STREQ(EngineFaultText(false, false), "引擎装载失败") << "the engine's fault says more";
}

TEST(StatusTexts, ClassWithoutReaderShowsNothing) {
    TClassSlots slots;
    slots.PutSample(0);
    for (int32_t zhiYe : {1, 9, 10, -1, INT32_MIN, INT32_MAX}) {
        TStatusTexts texts;
        texts.Panel[0] = "kept";
        EXPECT_FALSE(BuildStatusTexts(Record(zhiYe, 0, "瞄准流循环", 1), texts)) << zhiYe;
        EXPECT_EQ(texts.Panel[0], "kept");
    }
}

TEST(StatusTexts, CycleNameEndsAtItsNulOrAfter64Bytes) {
    TClassSlots slots;
    const std::string name64(64, 'N');
    slots.Put(0, "[MAIN]\r\nEmployment=E\r\n[" + name64 +
                     "]\r\nCondition1=Full:1\r\n[Short]\r\nCondition1=S:1\r\n");
    TStatusTexts texts;

    TYPE_SPELLINFO info = Record(0, 0, "", 1);
    std::memcpy(info.CycleName, name64.data(), 64); // no NUL at all
    ASSERT_TRUE(BuildStatusTexts(info, texts));
    EXPECT_EQ(texts.Panel[1], "技能: Full");

    info = Record(0, 0, "Short", 1);
    std::memset(info.CycleName + 6, 'z', sizeof info.CycleName - 6); // bytes after the NUL are left over
    ASSERT_TRUE(BuildStatusTexts(info, texts));
    EXPECT_EQ(texts.Panel[1], "技能: S");
}

TEST(StatusTexts, CopyOfAQuietRecord) {
    alignas(TYPE_SPELLINFO) unsigned char shared[sizeof(TYPE_SPELLINFO)];
    for (size_t i = 0; i < sizeof shared; ++i) shared[i] = static_cast<unsigned char>(i * 7 + 1);
    TYPE_SPELLINFO copy{};
    CopySpellInfo(static_cast<const volatile void*>(shared), copy);
    EXPECT_EQ(std::memcmp(&copy, shared, sizeof copy), 0);
}

// A record that a writer changes between copies: each read hands out the next version, and the
// last version stays once they run out.
TEST(StatusTexts, CopyUntilTwoCopiesInARowAreEqual) {
    const TYPE_SPELLINFO a = Record(0, 0, "A", 1, Key(0, 0, 0, 'A'));
    const TYPE_SPELLINFO b = Record(1, 1, "B", 2, Key(1, 0, 0, 'B'));
    const TYPE_SPELLINFO c = Record(2, 2, "C", 3, Key(0, 1, 0, 'C'));
    TYPE_SPELLINFO torn = b; // the first half of b written over a
    std::memcpy(reinterpret_cast<char*>(&torn) + 46, reinterpret_cast<const char*>(&a) + 46, 46);
    TYPE_SPELLINFO afterNul = a; // differs only behind the cycle name's NUL
    afterNul.CycleName[40] = 'x';
    TYPE_SPELLINFO padding = a; // differs only in the key's padding
    padding.SpellKey.Padding[1] = 1;

    std::vector<TYPE_SPELLINFO> alternating;
    for (int i = 0; i < 20; ++i) alternating.push_back(i % 2 ? b : a);
    std::vector<TYPE_SPELLINFO> changing;
    for (int i = 0; i < 20; ++i) changing.push_back(Record(0, 0, "X", i));

    const struct {
        const char* what;
        std::vector<TYPE_SPELLINFO> versions;
        TYPE_SPELLINFO expected;
        int reads;
    } cases[] = {
        {"quiet", {a, a, a}, a, 2},
        {"changed once", {a, b, b, b}, b, 3},
        {"changed twice", {a, b, c, c}, c, 4},
        {"torn, then whole", {torn, b, b}, b, 3},
        {"changed behind the NUL", {a, afterNul, afterNul}, afterNul, 3},
        {"changed in the padding", {a, padding, padding}, padding, 3},
        {"never settles: the last copy", alternating, b, SPELLINFO_COPY_ROUNDS},
        {"changes on every copy", changing, changing[SPELLINFO_COPY_ROUNDS - 1], SPELLINFO_COPY_ROUNDS},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        size_t reads = 0;
        TYPE_SPELLINFO copy{};
        CopySpellInfo(
            [&](TYPE_SPELLINFO& out) {
                out = k.versions[reads < k.versions.size() ? reads : k.versions.size() - 1];
                ++reads;
            },
            copy);
        EXPECT_EQ(std::memcmp(&copy, &k.expected, sizeof copy), 0);
        EXPECT_EQ(reads, static_cast<size_t>(k.reads));
    }
}
