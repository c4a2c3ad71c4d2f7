// The sample class data of tests/fixtures/classdata: every class's text parses, names its class as
// the class table does, and keeps the promises that later tests build on (talent trees with cycles,
// conditions in the condition language, an IDLE step and a gap in the numbering in every file).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "mem_ini_file.h"
#include "shared/class_table.h"
#include "shared/keyset_names.h"
#include "support/fixture_path.h"

namespace {

// What is left of an expression once its terms are taken out must be numbers, operators,
// parentheses and blanks, with no two binary operators side by side (">=" is no operator).
void ExpectInTheLanguage(const std::string& expression, const std::string& where) {
    static const std::regex term(
        "(Dest)?(Param|HasBuff|BuffLeft|BuffNum|HasDebuffA?|DebuffLeftA?|DebuffNumA?|"
        "SpellUsable|SpellCD)\\[[0-9]+\\]");
    static const std::regex rest("[0-9. &|+\\-*/<=>!()]*");
    static const std::regex doubled("[&|+\\-*/<=>] *[&|+\\-*/<=>]");
    const std::string left = std::regex_replace(expression, term, "1");
    EXPECT_TRUE(std::regex_match(left, rest)) << where << ": " << expression;
    EXPECT_FALSE(std::regex_search(left, doubled)) << where << ": " << expression;
}

struct TCycleFacts {
    int conditions = 0;
    bool idle = false, gap = false;
};

TCycleFacts CheckCycle(const TMemIniFile& ini, const std::string& cycle) {
    TCycleFacts facts;
    int last = 0;
    for (int n = 1; n <= 127; ++n) {
        const std::string value = ini.ReadString(cycle, BuildNumberedKey(KEY_CONDITION, n), "");
        if (value.empty()) continue;
        const size_t colon = value.find(':');
        EXPECT_NE(colon, std::string::npos) << cycle << " " << n;
        EXPECT_GT(colon, 0u) << cycle << " " << n;
        EXPECT_LE(value.size(), 259u);
        ExpectInTheLanguage(value.substr(colon + 1), cycle + " " + std::to_string(n));
        facts.idle = facts.idle || value.compare(0, colon, SKILL_IDLE) == 0;
        facts.gap = facts.gap || n > last + 1;
        last = n;
        ++facts.conditions;
    }
    EXPECT_GE(facts.conditions, 3) << cycle;
    EXPECT_LE(facts.conditions, 12) << cycle;
    EXPECT_NE(ini.ReadString(cycle, KEY_ENABLE_FOCUS_CAST, "<none>"), "<none>") << cycle;
    EXPECT_NE(ini.ReadString(cycle, BuildNumberedKey(KEY_DESC, 1), ""), "") << cycle;
    return facts;
}

} // namespace

TEST(ClassDataFixtures, EveryClassParsesAndKeepsItsPromises) {
    for (const TYPE_CLASSCODE& code : g_ClassCodes) {
        SCOPED_TRACE(code.ItemName);
        const TMemIniFile ini(FixturePath(std::string("classdata/") + code.ItemName));
        EXPECT_EQ(ini.ReadString(SECTION_MAIN, KEY_EMPLOYMENT, ""), code.Name);

        bool idle = false, gap = false;
        std::set<std::string> cycles;
        int trees = 0, cycleMentions = 0;
        for (int t = 1; t <= 3; ++t) {
            const std::string tree = ini.ReadString(SECTION_MAIN, BuildNumberedKey(KEY_TALENT, t), "");
            if (tree.empty()) continue;
            ++trees;
            for (int c = 1; c <= 10; ++c) {
                const std::string cycle = ini.ReadString(tree, BuildNumberedKey(KEY_CYCLE, c), "");
                if (cycle.empty()) continue;
                EXPECT_LE(BuildClassSectionName(code.Name, cycle).size(), 63u) << cycle;
                ++cycleMentions;
                if (!cycles.insert(cycle).second) continue;
                const TCycleFacts facts = CheckCycle(ini, cycle);
                idle = idle || facts.idle;
                gap = gap || facts.gap;
            }
        }
        EXPECT_TRUE(idle);
        EXPECT_TRUE(gap);
        const std::string item = code.ItemName;
        EXPECT_EQ(trees, item == "ZS.INI" ? 2 : 3);
        EXPECT_EQ(cycleMentions - static_cast<int>(cycles.size()),
                  item == "MS.INI" ? 1 : 0); // a shared cycle
    }
}
