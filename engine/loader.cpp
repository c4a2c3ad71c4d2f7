// The cycle table loader. A name or text too long for its field is never cut into a shorter,
// valid-looking one: the item that needs it is passed over instead (a class, a talent tree, a
// cycle, a condition), and an over-long key text gives no key.
#include "loader.h"

#include <cstring>

#include "crwinifile.h"
#include "key_text.h"
#include "pindle_state.h"
#include "shared/keyset_names.h"

namespace {

constexpr size_t NAME_SIZE = 64;       // names, key texts and built section names
constexpr size_t CONDITION_SIZE = 260; // a Condition value

// Reads a value that must fit a buffer of `size` bytes. One extra byte tells a value of exactly
// size - 1 bytes from a longer one that the reader would cut. False when missing, empty or too long.
bool ReadFitting(CRWINIFILE& ini, const char* section, const char* key, char* out, size_t size) {
    char buffer[CONDITION_SIZE + 1];
    const int32_t n = ini.GetString(section, key, buffer, static_cast<uint32_t>(size + 1));
    out[0] = '\0';
    if (n <= 0 || static_cast<size_t>(n) >= size) return false;
    std::memcpy(out, buffer, static_cast<size_t>(n) + 1);
    return true;
}

void ClearHotkey(TYPE_HOTKEY& key) {
    std::memset(&key, 0, sizeof key);
}

// The key of a key text in KEYSET.INI; absent, empty or over-long texts give the zero key.
void ReadHotkey(CRWINIFILE& keyset, const char* section, const char* key, TYPE_HOTKEY& out) {
    char text[NAME_SIZE];
    if (!ReadFitting(keyset, section, key, text, sizeof text)) text[0] = '\0';
    ParseKeyText(text, out);
}

struct TCycleSource {
    CRWINIFILE& classData;
    CRWINIFILE& keyset;
    const char* employment;    // E: the Corvane-key section
    const char* cycleName;     // CN: the section of the conditions
    const char* switchSection; // E-CN
    const char* skillSection;  // E-TN
};

// Entries packed from 0 in Condition order; returns how many were loaded. The switches are read
// first and the skill keys after them, so that each reader stays in one section for a run of
// lookups instead of wrapping round the file between two sections at every condition.
int LoadConditions(const TCycleSource& src, TYPE_CYCLEINFO& record) {
    char skills[CONDITION_COUNT][NAME_SIZE];
    int k = 0;
    for (int n = 1; n <= CONDITION_COUNT; ++n) {
        char key[NAME_SIZE], text[CONDITION_SIZE], expression[CONDITION_SIZE];
        char* skill = skills[k];
        BuildNumberedKey(key, sizeof key, KEY_CONDITION, n);
        if (!ReadFitting(src.classData, src.cycleName, key, text, sizeof text)) continue;
        if (!SplitSpellCondition(text, skill, expression)) continue;
        if (src.keyset.GetInt(src.switchSection, skill, 1) == 0) continue; // switched off
        if (skill[0] == '\0') continue;
        if (std::strlen(expression) >= sizeof record.Conditions[0].Expression) continue;

        TYPE_CONDITION& entry = record.Conditions[k++];
        entry.ConditionIndex = n;
        std::strcpy(entry.Expression, expression);
    }
    for (int i = 0; i < k; ++i) {
        if (std::strcmp(skills[i], SKILL_IDLE) == 0)
            ClearHotkey(record.Conditions[i].SpellKey);
        else
            ReadHotkey(src.keyset, src.skillSection, skills[i], record.Conditions[i].SpellKey);
    }
    return k;
}

void LoadCycle(const TCycleSource& src, TYPE_CYCLEINFO& record) {
    ReadHotkey(src.keyset, src.employment, src.cycleName, record.CorvaneKey);
    record.FocusCast = src.keyset.GetInt(src.switchSection, KEY_FOCUS_CAST, 0) != 0 ? 1 : 0;
    std::strcpy(record.CycleName, src.cycleName);
    const int k = LoadConditions(src, record);
    if (k < CONDITION_COUNT) {
        record.Conditions[k].Expression[0] = '\0';
        ClearHotkey(record.Conditions[k].SpellKey);
    }
}

void LoadTalent(CRWINIFILE& classData, CRWINIFILE& keyset, const char* employment, int nZhiYe, int t) {
    char key[NAME_SIZE], talentName[NAME_SIZE], skillSection[NAME_SIZE];
    BuildNumberedKey(key, sizeof key, KEY_TALENT, t);
    if (!ReadFitting(classData, SECTION_MAIN, key, talentName, sizeof talentName)) return;
    if (!BuildClassSectionName(skillSection, sizeof skillSection, employment, talentName)) return;

    for (int c = 1; c <= CYCLE_COUNT; ++c) {
        char cycleName[NAME_SIZE], switchSection[NAME_SIZE];
        BuildNumberedKey(key, sizeof key, KEY_CYCLE, c);
        if (!ReadFitting(classData, talentName, key, cycleName, sizeof cycleName)) continue;
        if (!BuildClassSectionName(switchSection, sizeof switchSection, employment, cycleName)) continue;
        const TCycleSource src{classData, keyset, employment, cycleName, switchSection, skillSection};
        LoadCycle(src, g_pAllTianFuMem[GetCycleRecordIndex(nZhiYe, t - 1, c - 1)]);
    }
}

} // namespace

int SplitSpellCondition(const char* text, char* skill, char* expression) {
    const char* colon = std::strchr(text, ':');
    if (!colon) return 0;
    const size_t skillLength = static_cast<size_t>(colon - text);
    const size_t expressionLength = std::strlen(colon + 1);
    if (skillLength >= NAME_SIZE || expressionLength >= CONDITION_SIZE) return 0;
    std::memcpy(skill, text, skillLength);
    skill[skillLength] = '\0';
    std::memcpy(expression, colon + 1, expressionLength + 1);
    return 1;
}

bool LoadAllZhiYe(int nZhiYe) {
    if (!g_pAllTianFuMem) return false;
    CRWINIFILE classData;
    if (!classData.OpenShared(GetZhiYeMemName(nZhiYe))) return false;

    char path[260];
    const size_t dirLength = std::strlen(g_szModuleDir);
    if (dirLength + std::strlen(KEYSET_FILE_NAME) >= sizeof path) return false;
    std::memcpy(path, g_szModuleDir, dirLength);
    std::strcpy(path + dirLength, KEYSET_FILE_NAME);
    CRWINIFILE keyset;
    if (!keyset.OpenFile(path)) return false;

    char employment[NAME_SIZE];
    const bool haveEmployment =
        ReadFitting(classData, SECTION_MAIN, KEY_EMPLOYMENT, employment, sizeof employment);
    DebugTrace("LoadAllZhiYe: %s, %s\n", employment, path);
    if (!haveEmployment) return true;
    for (int t = 1; t <= TIANFU_COUNT; ++t) LoadTalent(classData, keyset, employment, nZhiYe, t);
    return true;
}

extern "C" int32_t ReloadAllZhiYe() {
    if (!g_pAllTianFuMem) return 0;
    static const int order[ZHIYE_COUNT] = {0, 3, 8, 2, 9, 5, 4, 6, 1, 7}; // LR ZS QS SS DK XD DZ SM FS MS
    for (int z : order) LoadAllZhiYe(z);
    return 0;
}
