// The cycle table loader: fills the records of "BRAMWELD_ALL" from the class-data blocks and
// KEYSET.INI. Works with crwinifile.h (reading), key_text.h (key texts) and
// shared/keyset_names.h (section and key names).
#pragma once

#include <cstdint>

// Loads all ten classes into this process's view of the cycle table; always 0.
extern "C" int32_t ReloadAllZhiYe();

// ReloadAllZhiYe with every value read from the readers each time and the readers' indexes
// dropped, so that they scan the text: the reference that tests compare the loader against.
void ReloadAllZhiYePlain();

// Loads class nZhiYe; false when its class-data block or KEYSET.INI could not be opened.
bool LoadAllZhiYe(int nZhiYe);

// Splits "skill:expression" at the first colon into skill (64 bytes) and expression (260 bytes).
// 0, with nothing written, for an empty text, a text without a colon, or parts too long for them.
int SplitSpellCondition(const char* text, char* skill, char* expression);
