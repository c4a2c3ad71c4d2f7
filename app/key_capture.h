// The rules of the key edits, apart from the window: the text a key press gives in the Corvane
// key edit or a spell row's key edit, the wheel latch, the wheel texts and the pointer test of
// the wheel handlers. The main window's handlers call these and only move text and flags.
#pragma once

#include <cstdint>
#include <string>

// The modifiers held with a key event; mouse buttons are not in it.
struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

// Set by the wheel handlers when they put a wheel text into the Corvane key edit; while set,
// key-downs in every key edit are ignored. Cleared by a key-up with no modifier held.
extern bool g_bWheelLatch;

// True: the edit's text becomes text and the key is consumed (Key := 0). False: the edit keeps
// its text and the key is not consumed (latch set, or Shift, Ctrl or Alt alone in the Corvane
// key edit). A spell row's text is "CTRL", "ALT", "SHIFT" as held, joined and followed by " + ",
// then the key name; the Corvane key's text is the key name alone.
bool KeyDownText(bool isCorvaneEdit, uint16_t key, TShiftState shift, std::string& text);

// The key-up rule: clears g_bWheelLatch when no modifier is held.
void KeyUpRearm(TShiftState shift);

// "Mouse Wheel Up" (turned away from the user) or "Mouse Wheel Down".
const char* WheelKeyText(bool up);

// Whether (x, y) lies in the control at left, top of that size, in its parent's coordinates;
// both edges count as inside.
bool PointInControl(int x, int y, int left, int top, int width, int height);
