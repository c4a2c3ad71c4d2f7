// The key names of key text ("F5", "TAB", "NUM0", "Mouse Wheel Up", ...): one table that
// Pellmark's writer (app/key_names.cpp) and Pindle's parser (engine/key_text.cpp) both read, so
// that the name one side writes is the key the other reads. The letters "A" to "Z" and the
// digits "0" to "9" stand for their own character code and are not in it.
#pragma once

#include <cstdint>

// One row: a whole key name and the virtual-key code it stands for.
struct TYPE_KEYNAME {
    const char* Name;
    uint16_t VKey;
};

extern const TYPE_KEYNAME g_KeyNames[];
extern const int KEYNAME_COUNT;

// The code of the first row whose name is the whole of name (byte for byte); 0 when none is.
uint16_t FindKeyNameCode(const char* name);

// The name of the first row with this code; null when no row has it.
const char* FindKeyCodeName(uint16_t code);
