// TShift: the modifier keys held while an input event arrives, as the key and wheel events of the
// layer pass them on. Works with shift_state.cpp.
#pragma once

struct TShift {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

// The state of the calling thread's input at the message being handled.
TShift CurrentShiftState();
