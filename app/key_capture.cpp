// The key edits' rules (see key_capture.h).
#include "key_capture.h"

#include "key_names.h"
#include "shared/key_name_table.h"
#include "shared/records.h"

bool g_bWheelLatch = false;

namespace {

constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18; // Alt

bool IsModifierKey(uint16_t key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

void AppendWord(std::string& text, const char* word) {
    if (!text.empty()) text += " + ";
    text += word;
}

} // namespace

bool KeyDownText(bool isCorvaneEdit, uint16_t key, TShiftState shift, std::string& text) {
    if (g_bWheelLatch) return false;
    std::string t;
    if (isCorvaneEdit) {
        // A Corvane key is matched only while no modifier is held in the game: no words.
        if (IsModifierKey(key)) return false;
    } else {
        if (shift.Ctrl) AppendWord(t, "CTRL");
        if (shift.Alt) AppendWord(t, "ALT");
        if (shift.Shift) AppendWord(t, "SHIFT");
    }
    if (!t.empty()) t += " + ";
    if (!IsModifierKey(key)) t += KeyCodeToName(key);
    text = t;
    return true;
}

void KeyUpRearm(TShiftState shift) {
    if (!shift.Ctrl && !shift.Alt && !shift.Shift) g_bWheelLatch = false;
}

const char* WheelKeyText(bool up) {
    return FindKeyCodeName(up ? VK_WHEEL_UP : VK_WHEEL_DOWN);
}

bool PointInControl(int x, int y, int left, int top, int width, int height) {
    // 64-bit sums: positions come from the platform and may lie anywhere.
    const int64_t right = static_cast<int64_t>(left) + width;
    const int64_t bottom = static_cast<int64_t>(top) + height;
    return left <= x && x <= right && top <= y && y <= bottom;
}
