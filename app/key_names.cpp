// The key-name table of the settings window and the status bar's key text (see key_names.h).
#include "key_names.h"

namespace {

struct TKeyName {
    uint16_t Code;
    const char* Name;
};

// Every code with a name of its own besides the letters, the digits and F1 to F12. The "=" key
// and Backspace are named "" on purpose: a key text ending in " + " or empty gives no key.
const TKeyName kKeyNames[] = {
    {0xC0, "`"},   {0xBD, "-"},  {0xBB, ""},      {0x08, ""},     {0xDB, "["},
    {0xDD, "]"},   {0xDC, "\\"}, {0x0D, "ENTER"}, {0x1B, "ESC"},  {0xBA, ";"},
    {0xDE, "'"},   {0xBC, ","},  {0xBE, "."},     {0xBF, "/"},    {0x5B, "CMD"},
    {0x5C, "CMD"}, {0x26, "UP"}, {0x28, "DOWN"},  {0x25, "LEFT"}, {0x27, "RIGHT"},
};

constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F12 = 0x7B;

} // namespace

std::string KeyCodeToName(uint16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    for (const TKeyName& key : kKeyNames)
        if (key.Code == code) return key.Name;
    if (code >= VK_F1 && code <= VK_F12) return "F" + std::to_string(code - VK_F1 + 1);
    return std::to_string(code);
}

std::string FormatHotkey(uint32_t Shift, uint32_t Ctrl, uint32_t Alt, uint16_t VKey) {
    if (VKey == 0) return std::string();
    std::string text;
    if (Ctrl) text += "CTRL+";
    if (Alt) text += "ALT+";
    if (Shift) text += "SHIFT+";
    return text + KeyCodeToName(VKey);
}
