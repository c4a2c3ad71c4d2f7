// Status record copy and panel texts (see status_texts.h).
#include "status_texts.h"

#include <cstdint>
#include <cstring>

#include "class_readers.h"
#include "key_names.h"
#include "shared/keyset_names.h"

namespace {

// The cycle name up to its first NUL within its 64 bytes: another process wrote it.
std::string CycleNameOf(const TYPE_SPELLINFO& info) {
    const char* name = info.CycleName;
    const void* nul = std::memchr(name, '\0', sizeof info.CycleName);
    const size_t length =
        nul ? static_cast<size_t>(static_cast<const char*>(nul) - name) : sizeof info.CycleName;
    return std::string(name, length);
}

} // namespace

bool BuildStatusTexts(const TYPE_SPELLINFO& info, TStatusTexts& texts) {
    CRWINIFILE* reader = GetZhiYeIni(info.ZhiYe);
    if (!reader) return false;
    // Any number may stand in the record; 64 bits keep TianFu + 1 from overflowing.
    const std::string talentKey = KEY_TALENT + std::to_string(static_cast<int64_t>(info.TianFu) + 1);
    const std::string conditionKey = KEY_CONDITION + std::to_string(info.ConditionIndex);
    const std::string cls = ReadClassText(reader, SECTION_MAIN, KEY_EMPLOYMENT);
    const std::string tal = ReadClassText(reader, SECTION_MAIN, talentKey);
    const std::string spell = GetConditionSpell(ReadClassText(reader, CycleNameOf(info), conditionKey));
    const TYPE_HOTKEY& key = info.SpellKey;
    texts.Panel[0] = cls + "(" + tal + ")";
    texts.Panel[1] = spell == SKILL_IDLE ? "等待施法" : "技能: " + spell;
    texts.Panel[2] = "按键: " + FormatHotkey(key.Shift, key.Ctrl, key.Alt, key.VKey);
    texts.Panel[3] = "条件" + std::to_string(info.ConditionIndex);
    return true;
}

const char* EngineFaultText(bool engineLoaded, bool hooksSet) {
    if (!engineLoaded) return "引擎装载失败";
    return hooksSet ? "" : "钩子设置失败";
}

void CopySpellInfo(const volatile void* shared, TYPE_SPELLINFO& copy) {
    const auto* source = static_cast<const volatile unsigned char*>(shared);
    CopySpellInfo(
        [source](TYPE_SPELLINFO& out) {
            auto* target = reinterpret_cast<unsigned char*>(&out);
            for (size_t i = 0; i < sizeof out; ++i) target[i] = source[i];
        },
        copy);
}

void CopySpellInfo(const std::function<void(TYPE_SPELLINFO&)>& read, TYPE_SPELLINFO& copy) {
    TYPE_SPELLINFO last;
    read(last);
    for (int round = 1; round < SPELLINFO_COPY_ROUNDS; ++round) {
        read(copy);
        if (std::memcmp(&copy, &last, sizeof copy) == 0) return;
        last = copy;
    }
    copy = last;
}
