// Names of virtual-key codes as the settings window writes them into key texts, and the key text
// of the status bar. Portable; used by the key edits (key_capture.cpp) and the status panels
// (status_texts.cpp).
#pragma once

#include <cstdint>
#include <string>

// The key name of a virtual-key code: "A" to "Z", "0" to "9", the punctuation names, "ENTER",
// "ESC", "CMD", "F1" to "F12", "UP", "DOWN", "LEFT", "RIGHT"; "" for the "=" key and Backspace;
// any other code in unsigned decimal ("9" for Tab, "65530" for 0xFFFA).
std::string KeyCodeToName(uint16_t code);

// The status bar's text of a key: "" for VKey 0, else "CTRL+", "ALT+", "SHIFT+" for the held
// modifiers (nonzero flags), in this order and without blanks, then the key name.
std::string FormatHotkey(uint32_t Shift, uint32_t Ctrl, uint32_t Alt, uint16_t VKey);
