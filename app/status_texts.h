// The status bar's side of a decision: the status thread's guarded copy of the status record,
// which Pindle writes from any hooked process at any moment, and the four panel texts that the
// GUI thread shows for a copy; and the text of an engine that could not be loaded or set.
// Portable; the thread and the hand-over live in the window layer.
#pragma once

#include <functional>
#include <string>

#include "shared/records.h"

struct TStatusTexts {
    std::string Panel[4];
};

// The panel texts of a record, read through GetZhiYeIni(info.ZhiYe): cls + "(" + tal + ")";
// "等待施法" for an IDLE step, else "技能: " + spell; "按键: " + FormatHotkey of the key sent;
// "条件" + ConditionIndex. False, and texts untouched, when the class has no reader.
bool BuildStatusTexts(const TYPE_SPELLINFO& info, TStatusTexts& texts);

// What the status bar says of an engine that does not work: "引擎装载失败" when Pindle could not
// be loaded or had no reload, else "钩子设置失败" when its hooks could not be set; "" when both
// went through.
const char* EngineFaultText(bool engineLoaded, bool hooksSet);

// At most this many copies are made of one record.
constexpr int SPELLINFO_COPY_ROUNDS = 8;

// Copies the 92-byte record at shared until two copies in a row are equal, at most
// SPELLINFO_COPY_ROUNDS copies; when none are, the last copy is taken.
void CopySpellInfo(const volatile void* shared, TYPE_SPELLINFO& copy);
// The same over any source: read makes one copy of the record as it stands.
void CopySpellInfo(const std::function<void(TYPE_SPELLINFO&)>& read, TYPE_SPELLINFO& copy);
