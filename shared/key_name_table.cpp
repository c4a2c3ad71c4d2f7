// The key-name table (see key_name_table.h). What a name may not be follows from the parser:
// it holds no "+" (the key name is what follows the last one) and none of the modifier words
// "CTRL", "ALT", "SHIFT" (found anywhere in a text); and no name is a decimal number, so the
// numbers that older settings hold for keys without a name ("32", "96") still read as no key,
// and "9" still as the 9 key.
#include "key_name_table.h"

#include <cstring>

#include "shared/records.h"

constexpr TYPE_KEYNAME g_KeyNames[] = {
    {"`", 0xC0},
    {"-", 0xBD},
    {"=", 0xBB},
    {"DEL", 0x08}, // Backspace, not the Delete key
    {"[", 0xDB},
    {"]", 0xDD},
    {"\\", 0xDC},
    {"ENTER", 0x0D},
    {"ESC", 0x1B},
    {";", 0xBA},
    {"'", 0xDE},
    {",", 0xBC},
    {".", 0xBE},
    {"/", 0xBF},
    {"CMD", 0x5B},
    {"CMD", 0x5C}, // the right Windows key is written "CMD" too and reads back as the left one
    {"F1", 0x70},
    {"F2", 0x71},
    {"F3", 0x72},
    {"F4", 0x73},
    {"F5", 0x74},
    {"F6", 0x75},
    {"F7", 0x76},
    {"F8", 0x77},
    {"F9", 0x78},
    {"F10", 0x79},
    {"F11", 0x7A},
    {"F12", 0x7B},
    {"UP", 0x26},
    {"DOWN", 0x28},
    {"LEFT", 0x25},
    {"RIGHT", 0x27},
    {"Mouse Wheel Up", VK_WHEEL_UP},
    {"Mouse Wheel Down", VK_WHEEL_DOWN},
    {"TAB", 0x09},
    {"SPACE", 0x20},
    {"INS", 0x2D},
    {"DELETE", 0x2E},
    {"HOME", 0x24},
    {"END", 0x23},
    {"PGUP", 0x21},
    {"PGDN", 0x22},
    {"PAUSE", 0x13},
    {"NUM0", 0x60},
    {"NUM1", 0x61},
    {"NUM2", 0x62},
    {"NUM3", 0x63},
    {"NUM4", 0x64},
    {"NUM5", 0x65},
    {"NUM6", 0x66},
    {"NUM7", 0x67},
    {"NUM8", 0x68},
    {"NUM9", 0x69},
    {"NUM*", 0x6A},
    {"NUMPLUS", 0x6B}, // "+" would end the text's modifier part
    {"NUM-", 0x6D},
    {"NUM.", 0x6E},
    {"NUM/", 0x6F},
    // Extra mouse buttons are often mapped to these.
    {"F13", 0x7C},
    {"F14", 0x7D},
    {"F15", 0x7E},
    {"F16", 0x7F},
    {"F17", 0x80},
    {"F18", 0x81},
    {"F19", 0x82},
    {"F20", 0x83},
    {"F21", 0x84},
    {"F22", 0x85},
    {"F23", 0x86},
    {"F24", 0x87},
};
const int KEYNAME_COUNT = static_cast<int>(sizeof(g_KeyNames) / sizeof(g_KeyNames[0]));

namespace {

// Which bytes begin a name: most key texts end in a letter or digit that begins none and need
// no compare (the loader parses thousands of them).
struct TFirstBytes {
    bool Has[256];
};

constexpr TFirstBytes MakeFirstBytes() {
    TFirstBytes first{};
    for (const TYPE_KEYNAME& row : g_KeyNames) first.Has[static_cast<unsigned char>(row.Name[0])] = true;
    return first;
}

constexpr TFirstBytes kFirstBytes = MakeFirstBytes();

} // namespace

uint16_t FindKeyNameCode(const char* name) {
    if (!kFirstBytes.Has[static_cast<unsigned char>(name[0])]) return 0;
    for (const TYPE_KEYNAME& row : g_KeyNames)
        if (name[0] == row.Name[0] && std::strcmp(name, row.Name) == 0) return row.VKey;
    return 0;
}

const char* FindKeyCodeName(uint16_t code) {
    for (const TYPE_KEYNAME& row : g_KeyNames)
        if (row.VKey == code) return row.Name;
    return nullptr;
}
