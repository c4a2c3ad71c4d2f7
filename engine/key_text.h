// Key text: the stored form of a key combination in KEYSET.INI ("CTRL + ALT + F1", "Mouse Wheel Up")
// and its parser, used when the cycle table is loaded. The writer of key texts lives in Pellmark.
#pragma once

#include <cstdint>

#include "shared/records.h"

// One row of the key-name table: a whole key name and the virtual-key code it stands for.
struct TYPE_KEYNAME {
    const char* Name;
    uint16_t VKey;
};

// The key names other than the letters and digits, which stand for their own character code.
extern const TYPE_KEYNAME g_KeyNames[];
extern const int KEYNAME_COUNT;

// Position, counted from 1, of the first place where pattern begins in text; 0 when it occurs
// nowhere or text is empty (or either is null). An empty pattern gives 1 in any text that is not empty.
int FindSubString(const char* text, const char* pattern);

// Writes Shift, Ctrl, Alt and VKey of key from a NUL-terminated key text (null counts as empty);
// the padding keeps its bytes. True when the text names a key (VKey not 0).
bool ParseKeyText(const char* text, TYPE_HOTKEY& key);
