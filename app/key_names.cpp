// The key names of the settings window and the status bar's key text (see key_names.h).
#include "key_names.h"

#include "shared/key_name_table.h"

std::string KeyCodeToName(uint16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    const char* name = FindKeyCodeName(code);
    return name ? name : "";
}

std::string FormatHotkey(uint32_t Shift, uint32_t Ctrl, uint32_t Alt, uint16_t VKey) {
    if (VKey == 0) return std::string();
    std::string text;
    if (Ctrl) text += "CTRL+";
    if (Alt) text += "ALT+";
    if (Shift) text += "SHIFT+";
    const std::string name = KeyCodeToName(VKey);
    return text + (name.empty() ? std::to_string(VKey) : name);
}
