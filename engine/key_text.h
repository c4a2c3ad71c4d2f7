// Key text: the stored form of a key combination in KEYSET.INI ("CTRL + ALT + F1", "Mouse Wheel Up")
// and its parser, used when the cycle table is loaded. The writer of key texts lives in Pellmark;
// the names both read are in shared/key_name_table.h.
#pragma once

#include <cstdint>

#include "shared/records.h"

// Position, counted from 1, of the first place where pattern begins in text; 0 when it occurs
// nowhere or text is empty (or either is null). An empty pattern gives 1 in any text that is not empty.
int FindSubString(const char* text, const char* pattern);

// Writes Shift, Ctrl, Alt and VKey of key from a NUL-terminated key text (null counts as empty);
// the padding keeps its bytes. True when the text names a key (VKey not 0).
bool ParseKeyText(const char* text, TYPE_HOTKEY& key);
