// The cycle table loader. A name or text too long for its field is never cut into a shorter,
// valid-looking one: the item that needs it is passed over instead (a class, a talent tree, a
// cycle, a condition), and an over-long key text gives no key. Every write of the table happens
// while the reload generation marks it (TReloadWriting), so that no decision acts on a record
// that a load wrote in part; without a view of the generation nothing is written.
#include "loader.h"

#include <cstring>
#include <memory>
#include <new>

#include "crwinifile.h"
#include "key_text.h"
#include "pindle_state.h"
#include "reload_generation.h"
#include "shared/keyset_names.h"

namespace {

constexpr size_t NAME_SIZE = 64;       // names, key texts and built section names
constexpr size_t CONDITION_SIZE = 260; // a Condition value

// "Condition1" to "Condition100", made at compile time: every cycle asks for each of them.
struct TConditionKeys {
    char Key[CONDITION_COUNT + 1][NAME_SIZE];
};

constexpr TConditionKeys MakeConditionKeys() {
    TConditionKeys keys{};
    for (int n = 1; n <= CONDITION_COUNT; ++n) {
        size_t i = 0;
        for (const char* w = KEY_CONDITION; *w; ++w) keys.Key[n][i++] = *w;
        char digits[8] = {};
        int count = 0;
        for (int v = n; v > 0; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
        while (count > 0) keys.Key[n][i++] = digits[--count];
    }
    return keys;
}

constexpr TConditionKeys kConditionKeys = MakeConditionKeys();

// Reads a value that must fit `size` bytes, into out of size + 1 bytes: the extra byte tells a
// value of exactly size - 1 bytes from a longer one that the reader would cut. False when
// missing, empty or too long, and then out is empty; length, when given, receives the value's.
bool ReadFitting(CRWINIFILE& ini, const char* section, const char* key, char* out, size_t size,
                 size_t* length = nullptr) {
    const int32_t n = ini.GetString(section, key, out, static_cast<uint32_t>(size + 1));
    if (n > 0 && static_cast<size_t>(n) < size) {
        if (length) *length = static_cast<size_t>(n);
        return true;
    }
    out[0] = '\0';
    return false;
}

void ClearHotkey(TYPE_HOTKEY& key) {
    std::memset(&key, 0, sizeof key);
}

// The key of a key text in KEYSET.INI; absent, empty or over-long texts give the zero key.
void ReadHotkey(CRWINIFILE& keyset, const char* section, const char* key, TYPE_HOTKEY& out) {
    char text[NAME_SIZE + 1];
    ReadFitting(keyset, section, key, text, NAME_SIZE);
    ParseKeyText(text, out);
}

// The skill of "skill:expression" (length bytes before its NUL; the skill ends at the first colon)
// copied into skill (NAME_SIZE bytes); returns the expression, in text, or null with nothing
// written when there is no colon or a part is too long for its field.
const char* SplitSkill(const char* text, size_t length, char* skill) {
    const char* colon = static_cast<const char*>(std::memchr(text, ':', length));
    if (!colon) return nullptr;
    const size_t skillLength = static_cast<size_t>(colon - text);
    if (skillLength >= NAME_SIZE || length - skillLength - 1 >= CONDITION_SIZE) return nullptr;
    std::memcpy(skill, text, skillLength);
    skill[skillLength] = '\0';
    return colon + 1;
}

// Values already read from KEYSET.INI, keyed by the header line that the reader's section search
// gave and the key's exact bytes: the same key under the same header line always reads the same
// value, so a skill named by many conditions is looked up and parsed once. Emptied for each cycle
// (switches) or talent tree (keys); bounded, and once full further keys are read each time.
class TKeysetMemo {
public:
    enum TKind : uint8_t { SWITCH = 1, HOTKEY = 2 };

    // The entry of the key, or null when absent; `fresh` is set for a new entry that the caller fills.
    struct TEntry {
        uint32_t Generation; // the entry is empty unless this is the memo's
        const char* Header;
        uint8_t Kind;
        uint8_t Length;
        char Key[NAME_SIZE];
        int32_t Switch;
        uint32_t Shift, Ctrl, Alt;
        uint16_t VKey;
    };
    void Clear() {
        ++m_generation;
        m_used = 0;
    }
    TEntry* Find(const char* header, TKind kind, const char* key, bool* fresh) {
        *fresh = false;
        uint32_t h = 2166136261u ^ kind;
        h = (h ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(header) >> 3)) * 16777619u;
        size_t length = 0;
        for (; key[length] != '\0'; ++length) {
            if (length + 1 >= NAME_SIZE) return nullptr;
            h = (h ^ static_cast<unsigned char>(key[length])) * 16777619u;
        }
        for (uint32_t slot = h;; ++slot) {
            TEntry& entry = m_entries[slot & (SLOTS - 1)];
            if (entry.Generation != m_generation) {
                if (m_used >= SLOTS / 2) return nullptr;
                ++m_used;
                entry.Generation = m_generation;
                entry.Header = header;
                entry.Kind = kind;
                entry.Length = static_cast<uint8_t>(length);
                std::memcpy(entry.Key, key, length);
                *fresh = true;
                return &entry;
            }
            if (entry.Header == header && entry.Kind == kind && entry.Length == length &&
                std::memcmp(entry.Key, key, length) == 0)
                return &entry;
        }
    }

private:
    static constexpr uint32_t SLOTS = 256; // room for a cycle's 100 skills at half load
    TEntry m_entries[SLOTS] = {};
    uint32_t m_used = 0;
    uint32_t m_generation = 1;
};

// KEYSET.INI for the classes of one reload: opened at the first class whose block opened and kept
// for the next ones (tried again while it fails), its section search started again for each class
// as after an open of its own. Without a memo every value is read from the reader.
struct TKeysetSource {
    CRWINIFILE reader;
    TKeysetMemo* switches = nullptr; // of the cycle being loaded
    TKeysetMemo* keys = nullptr;     // of the talent tree being loaded
    bool plain = false;              // the reader scans without its index
    bool open = false;

    bool Open(const char* path) {
        if (open) {
            reader.RestartSections();
            return true;
        }
        open = reader.OpenFile(path) != 0;
        if (open && plain) reader.DropIndex();
        return open;
    }
};

// A run of lookups in one section of KEYSET.INI with nothing else read between them: the first
// one moves the section search to the header it finds, and every later one finds that header
// again without moving anything, so it is searched once for the run.
struct TSectionRun {
    const char* section;
    const char* header = nullptr;
    bool selected = false;

    explicit TSectionRun(const char* name) : section(name) {}
    const char* Header(CRWINIFILE& reader) {
        if (!selected) header = reader.SelectSection(section);
        selected = true;
        return header;
    }
};

// The switch of a skill in E-CN (1 when missing), as GetInt reads it.
int32_t ReadSwitch(TKeysetSource& keyset, TSectionRun& run, const char* skill) {
    if (!keyset.switches || skill[0] == '\0') return keyset.reader.GetInt(run.section, skill, 1);
    const char* header = run.Header(keyset.reader);
    bool fresh = false;
    TKeysetMemo::TEntry* entry =
        header ? keyset.switches->Find(header, TKeysetMemo::SWITCH, skill, &fresh) : nullptr;
    if (entry && !fresh) return entry->Switch;
    const int32_t value = keyset.reader.GetInt(run.section, skill, 1);
    if (entry) entry->Switch = value;
    return value;
}

// The key of a skill in E-TN, as ReadHotkey reads it; the padding bytes of out are kept.
void ReadSkillKey(TKeysetSource& keyset, TSectionRun& run, const char* skill, TYPE_HOTKEY& out) {
    const char* header = keyset.keys ? run.Header(keyset.reader) : nullptr;
    bool fresh = false;
    TKeysetMemo::TEntry* entry =
        header ? keyset.keys->Find(header, TKeysetMemo::HOTKEY, skill, &fresh) : nullptr;
    if (entry && !fresh) {
        out.Shift = entry->Shift;
        out.Ctrl = entry->Ctrl;
        out.Alt = entry->Alt;
        out.VKey = entry->VKey;
        return;
    }
    ReadHotkey(keyset.reader, run.section, skill, out);
    if (entry) {
        entry->Shift = out.Shift;
        entry->Ctrl = out.Ctrl;
        entry->Alt = out.Alt;
        entry->VKey = out.VKey;
    }
}

struct TCycleSource {
    CRWINIFILE& classData;
    TKeysetSource& keyset;
    const char* employment;    // E: the Corvane-key section
    const char* cycleName;     // CN: the section of the conditions
    const char* switchSection; // E-CN
    const char* skillSection;  // E-TN
};

// Entries packed from 0 in Condition order; returns how many were loaded. The switches are read
// first and the skill keys after them, so that each reader stays in one section for a run of
// lookups instead of wrapping round the file between two sections at every condition.
int LoadConditions(const TCycleSource& src, TYPE_CYCLEINFO& record) {
    if (src.keyset.switches) src.keyset.switches->Clear();
    char skills[CONDITION_COUNT][NAME_SIZE];
    TSectionRun switchRun(src.switchSection), skillRun(src.skillSection);
    int k = 0;
    for (int n = 1; n <= CONDITION_COUNT; ++n) {
        char text[CONDITION_SIZE + 1];
        char* skill = skills[k];
        const char* key = kConditionKeys.Key[n];
        size_t length = 0;
        if (!ReadFitting(src.classData, src.cycleName, key, text, CONDITION_SIZE, &length)) continue;
        const char* expression = SplitSkill(text, length, skill);
        if (!expression) continue;
        const size_t expressionLength = length - static_cast<size_t>(expression - text);
        if (ReadSwitch(src.keyset, switchRun, skill) == 0) continue; // switched off
        if (skill[0] == '\0') continue;
        if (expressionLength >= sizeof record.Conditions[0].Expression) continue;

        TYPE_CONDITION& entry = record.Conditions[k++];
        entry.ConditionIndex = n;
        std::memcpy(entry.Expression, expression, expressionLength + 1);
    }
    for (int i = 0; i < k; ++i) {
        if (std::strcmp(skills[i], SKILL_IDLE) == 0)
            ClearHotkey(record.Conditions[i].SpellKey);
        else
            ReadSkillKey(src.keyset, skillRun, skills[i], record.Conditions[i].SpellKey);
    }
    return k;
}

void LoadCycle(const TCycleSource& src, TYPE_CYCLEINFO& record) {
    ReadHotkey(src.keyset.reader, src.employment, src.cycleName, record.CorvaneKey);
    record.FocusCast = src.keyset.reader.GetInt(src.switchSection, KEY_FOCUS_CAST, 0) != 0 ? 1 : 0;
    std::strcpy(record.CycleName, src.cycleName);
    const int k = LoadConditions(src, record);
    if (k < CONDITION_COUNT) {
        record.Conditions[k].Expression[0] = '\0';
        ClearHotkey(record.Conditions[k].SpellKey);
    }
}

void LoadTalent(CRWINIFILE& classData, TKeysetSource& keyset, const char* employment, int nZhiYe, int t) {
    char key[NAME_SIZE], talentName[NAME_SIZE + 1], skillSection[NAME_SIZE];
    BuildNumberedKey(key, sizeof key, KEY_TALENT, t);
    if (!ReadFitting(classData, SECTION_MAIN, key, talentName, NAME_SIZE)) return;
    if (!BuildClassSectionName(skillSection, sizeof skillSection, employment, talentName)) return;
    if (keyset.keys) keyset.keys->Clear();

    for (int c = 1; c <= CYCLE_COUNT; ++c) {
        char cycleName[NAME_SIZE + 1], switchSection[NAME_SIZE];
        BuildNumberedKey(key, sizeof key, KEY_CYCLE, c);
        if (!ReadFitting(classData, talentName, key, cycleName, NAME_SIZE)) continue;
        if (!BuildClassSectionName(switchSection, sizeof switchSection, employment, cycleName)) continue;
        const TCycleSource src{classData, keyset, employment, cycleName, switchSection, skillSection};
        LoadCycle(src, g_pAllTianFuMem[GetCycleRecordIndex(nZhiYe, t - 1, c - 1)]);
    }
}

bool LoadClass(int nZhiYe, TKeysetSource& keyset) {
    if (!g_pAllTianFuMem) return false;
    CRWINIFILE classData;
    if (!classData.OpenShared(GetZhiYeMemName(nZhiYe))) return false;
    if (keyset.plain) classData.DropIndex();

    char path[260];
    const size_t dirLength = std::strlen(g_szModuleDir);
    if (dirLength + std::strlen(KEYSET_FILE_NAME) >= sizeof path) return false;
    std::memcpy(path, g_szModuleDir, dirLength);
    std::strcpy(path + dirLength, KEYSET_FILE_NAME);
    if (!keyset.Open(path)) return false;

    char employment[NAME_SIZE + 1];
    const bool haveEmployment = ReadFitting(classData, SECTION_MAIN, KEY_EMPLOYMENT, employment, NAME_SIZE);
    DebugTrace("LoadAllZhiYe: %s, %s\n", employment, path);
    if (!haveEmployment) return true;
    for (int t = 1; t <= TIANFU_COUNT; ++t) LoadTalent(classData, keyset, employment, nZhiYe, t);
    return true;
}

void ReloadClasses(bool plain) {
    static const int order[ZHIYE_COUNT] = {0, 3, 8, 2, 9, 5, 4, 6, 1, 7}; // LR ZS QS SS DK XD DZ SM FS MS
    TKeysetSource keyset;
    keyset.plain = plain;
    std::unique_ptr<TKeysetMemo[]> memos(plain ? nullptr : new (std::nothrow) TKeysetMemo[2]);
    if (memos) {
        keyset.switches = &memos[0];
        keyset.keys = &memos[1];
    }
    for (int z : order) LoadClass(z, keyset);
}

} // namespace

int SplitSpellCondition(const char* text, char* skill, char* expression) {
    char name[NAME_SIZE];
    const char* rest = SplitSkill(text, std::strlen(text), name);
    if (!rest) return 0;
    std::strcpy(skill, name);
    std::strcpy(expression, rest);
    return 1;
}

bool LoadAllZhiYe(int nZhiYe) {
    if (!g_pAllTianFuMem || !g_pReloadGenMem) return false;
    const TReloadWriting writing(*g_pReloadGenMem);
    TKeysetSource keyset;
    return LoadClass(nZhiYe, keyset);
}

extern "C" int32_t ReloadAllZhiYe() {
    if (!g_pAllTianFuMem || !g_pReloadGenMem) return 0;
    const TReloadWriting writing(*g_pReloadGenMem);
    ReloadClasses(false);
    return 0;
}

void ReloadAllZhiYePlain() {
    if (!g_pAllTianFuMem || !g_pReloadGenMem) return;
    const TReloadWriting writing(*g_pReloadGenMem);
    ReloadClasses(true);
}
