// The choice chain's reads of the class data (see class_choice.h).
#include "class_choice.h"

#include <algorithm>

#include "shared/keyset_names.h"

const int CLASS_LIST_ORDER[ZHIYE_COUNT] = {0, 1, 4, 3, 2, 5, 8, 9, 7, 6};
const int CLASS_LOOKUP_ORDER[ZHIYE_COUNT] = {0, 1, 3, 4, 2, 5, 6, 8, 7, 9};

namespace {

const int CLASS_INDEX_ORDER[ZHIYE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The window reads class-data values into 260 bytes; the cycle description into 256.
constexpr uint32_t kValueBuffer = 260;
constexpr uint32_t kDescBuffer = 256;

std::string ReadEmployment(CRWINIFILE* reader, uint32_t bufferSize = kValueBuffer) {
    return ReadClassText(reader, SECTION_MAIN, KEY_EMPLOYMENT, bufferSize);
}

CRWINIFILE* FindByEmployment(const int (&order)[ZHIYE_COUNT], const std::string& employment,
                             uint32_t bufferSize) {
    for (int index : order) {
        CRWINIFILE* reader = GetZhiYeIni(index);
        if (reader && ReadEmployment(reader, bufferSize) == employment) return reader;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> BuildClassList() {
    std::vector<std::string> items;
    for (int index : CLASS_LIST_ORDER) {
        const std::string employment = ReadEmployment(GetZhiYeIni(index));
        if (!employment.empty()) items.push_back(employment);
    }
    return items;
}

int StartClassPosition(int lastEmployment, int itemCount) {
    if (lastEmployment < itemCount) return lastEmployment < 0 ? -1 : lastEmployment;
    return itemCount > 0 ? 0 : -1;
}

CRWINIFILE* FindClassReader(const std::string& employment) {
    return FindByEmployment(CLASS_LOOKUP_ORDER, employment, kValueBuffer);
}

bool ReadTalentTabs(CRWINIFILE* reader, TTalentTabs& tabs) {
    if (!reader || ReadEmployment(reader).empty()) return false;
    for (int t = 0; t < 3; ++t) {
        const std::string name = ReadClassText(reader, SECTION_MAIN, BuildNumberedKey(KEY_TALENT, t + 1));
        // The first tab stays whatever its name; the others exist only with one.
        tabs.Visible[t] = t == 0 || !name.empty();
        if (!name.empty()) tabs.Caption[t] = name;
    }
    return true;
}

bool ReadCycleList(CRWINIFILE* reader, const std::string& className, const std::string& talentName,
                   std::vector<std::string>& cycles) {
    if (!reader || className.empty() || talentName.empty()) return false;
    cycles.clear();
    for (int n = 1; n <= CYCLE_COUNT; ++n) {
        std::string cycle = ReadClassText(reader, talentName, BuildNumberedKey(KEY_CYCLE, n));
        if (!cycle.empty()) cycles.push_back(std::move(cycle));
    }
    return true;
}

TSpellRowList ReadSpellRows(CRWINIFILE* reader, const std::string& cycle) {
    TSpellRowList rows;
    if (!reader) return rows;
    rows.EnableFocusCast = reader->GetInt(cycle.c_str(), KEY_ENABLE_FOCUS_CAST, 0) != 0;
    for (int i = 1; i <= SPELL_ROW_COUNT; ++i) {
        std::string skill =
            GetConditionSpell(ReadClassText(reader, cycle, BuildNumberedKey(KEY_CONDITION, i)));
        if (skill.empty() || skill == SKILL_IDLE) continue;
        if (std::find(rows.Skills.begin(), rows.Skills.end(), skill) != rows.Skills.end()) continue;
        rows.Skills.push_back(std::move(skill));
    }
    return rows;
}

int SpellRowTop(int k) {
    return k * 24 + 12;
}

CRWINIFILE* FindDescReader(const std::string& employment) {
    return FindByEmployment(CLASS_INDEX_ORDER, employment, kDescBuffer);
}

std::vector<std::string> ReadCycleDesc(CRWINIFILE* reader, const std::string& cycle) {
    std::vector<std::string> lines;
    // Ends: every further line needs a key line of its own in a text of bounded size.
    for (int n = 1;; ++n) {
        std::string line = ReadClassText(reader, cycle, BuildNumberedKey(KEY_DESC, n), kDescBuffer);
        if (line.empty()) break;
        lines.push_back(std::move(line));
    }
    return lines;
}
