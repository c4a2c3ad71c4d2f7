// Names of virtual-key codes as the settings window writes them into key texts, and the key text
// of the status bar. Portable; used by the key edits (key_capture.cpp) and the status panels
// (status_texts.cpp). The names come from the table that Pindle's parser reads too
// (shared/key_name_table.h), so every name written here reads back as its key.
#pragma once

#include <cstdint>
#include <string>

// The key name of a virtual-key code: "A" to "Z", "0" to "9", else the table's name ("F5", "=",
// "DEL" for Backspace, "TAB", "SPACE", "NUM0", "CMD" for either Windows key, "Mouse Wheel Up",
// ...); "" for a code without a name, which a key text then holds as no key.
std::string KeyCodeToName(uint16_t code);

// The status bar's text of a key: "" for VKey 0, else "CTRL+", "ALT+", "SHIFT+" for the held
// modifiers (nonzero flags), in this order and without blanks, then the key name; a code without
// a name (only a hand-edited one-byte key text gives one) as its unsigned decimal number.
std::string FormatHotkey(uint32_t Shift, uint32_t Ctrl, uint32_t Alt, uint16_t VKey);
