// The main window's class readers: one CRWINIFILE per class on its class-data block, opened at
// the deferred start and kept for the whole run, and the reads that the window and its status
// bar make through them. Built on Pellmark's build of the reader (pellmark_ini). GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "crwinifile.h"
#include "shared/records.h"

#ifndef CRWINIFILE_PELLMARK
#error "class_readers.h needs Pellmark's build of CRWINIFILE (link pellmark_ini)"
#endif

// Slot i: the open reader of class index i, or null when the class has no usable block.
extern CRWINIFILE* g_pZhiYeIni[ZHIYE_COUNT];

// The reader of class index 0 to 9; null for any other index or a class without reader.
CRWINIFILE* GetZhiYeIni(int nZhiYe);

// Sets every slot to null and releases the readers that OpenZhiYeIni opened before.
void ResetZhiYeIni();

// Opens the class-data block "BRAMWELD_" + the class's code, read-only, 65,536 bytes, open flag
// 1. On success the reader goes into the slot (an earlier one there is released); else the slot
// is null. False for an index outside 0 to 9.
bool OpenZhiYeIni(int nZhiYe);

// The value of key in section with default "", a longer value cut to bufferSize - 1 bytes; ""
// for a null reader, an empty section or key name, or a bufferSize of 0.
std::string ReadClassText(CRWINIFILE* reader, const std::string& section, const std::string& key,
                          uint32_t bufferSize = 260);

// The skill name of a Condition value: the text before its first ":", untrimmed; "" when the
// value has no ":" or begins with one.
std::string GetConditionSpell(const std::string& condition);
