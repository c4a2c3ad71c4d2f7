// The class readers' reads: a value cut to the buffer, the edge names, and the skill name of a
// condition.
#include <gtest/gtest.h>

#include <string>

#include "app/class_readers.h"
#include "support/class_slots.h"

TEST(ClassReaders, ReadClassTextCutsToTheBuffer) {
    TClassSlots slots;
    const std::string value(300, 'v');
    CRWINIFILE* reader = slots.Put(0, "[S]\r\nlong=" + value + "\r\nshort=ab\r\nempty=\r\n");
    ASSERT_NE(reader, nullptr);
    const struct {
        const char* what;
        CRWINIFILE* reader;
        const char* section;
        const char* key;
        uint32_t size;
        std::string text;
    } cases[] = {
        {"260-byte buffer", reader, "S", "long", 260, std::string(259, 'v')},
        {"256-byte buffer", reader, "S", "long", 256, std::string(255, 'v')},
        {"fits", reader, "s", "SHORT", 260, "ab"},
        {"exactly fills", reader, "S", "short", 3, "ab"},
        {"one byte short", reader, "S", "short", 2, "a"},
        {"room for the NUL only", reader, "S", "short", 1, ""},
        {"no buffer", reader, "S", "short", 0, ""},
        {"empty value", reader, "S", "empty", 260, ""},
        {"missing key", reader, "S", "none", 260, ""},
        {"missing section", reader, "T", "short", 260, ""},
        {"empty section name", reader, "", "short", 260, ""},
        {"empty key name", reader, "S", "", 260, ""},
        {"no reader", nullptr, "S", "short", 260, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadClassText(c.reader, c.section, c.key, c.size), c.text) << c.what;
    EXPECT_EQ(ReadClassText(reader, "S", "long"), std::string(259, 'v')); // 260 bytes by default
}

TEST(ClassReaders, GetConditionSpell) {
    const struct {
        const char* condition;
        const char* spell;
    } cases[] = {
        {"火球术:SpellUsable[1]", "火球术"},
        {"IDLE:1", "IDLE"},
        {" 火球 :1", " 火球 "},
        {"a:b:c", "a"},
        {"a:", "a"},
        {":1", ""},
        {"no colon", ""},
        {"", ""},
        {"真言术：盾:1", "真言术：盾"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetConditionSpell(c.condition), c.spell) << c.condition;
}

TEST(ClassReaders, GetZhiYeIniOutsideTheTen) {
    TClassSlots slots;
    CRWINIFILE* reader = slots.Put(9, "[MAIN]\r\nEmployment=x\r\n");
    EXPECT_EQ(GetZhiYeIni(9), reader);
    EXPECT_EQ(GetZhiYeIni(0), nullptr);
    for (int index : {-1, 10, 11, INT32_MIN, INT32_MAX}) EXPECT_EQ(GetZhiYeIni(index), nullptr) << index;
}
