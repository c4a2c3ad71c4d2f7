// The modifier set from the thread's key state (GetKeyState follows the messages as they are
// taken from the queue, so it is the state at the event).
#include "shift_state.h"

#include <windows.h>

namespace {

bool Held(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

TShift CurrentShiftState() {
    TShift shift;
    shift.Shift = Held(VK_SHIFT);
    shift.Alt = Held(VK_MENU);
    shift.Ctrl = Held(VK_CONTROL);
    return shift;
}
