// TEdit: a one-line edit, optionally read-only, whose key events carry the virtual-key code in
// and out: a handler that sets the key to 0 consumes it, and the edit does nothing more with it
// (no character, no beep, no menu for an Alt combination). Works with edit.cpp.
#pragma once

#include <cstdint>
#include <functional>

#include "control.h"

class TEdit : public TWinControl {
public:
    // height 0: the edit's default height
    TEdit(TWinControl* parent, int id, int left, int top, int width, int height = 0, bool readOnly = false);

    // Puts the caret at pos (no selection).
    void SetSelStart(int pos);

    using TKeyEvent = std::function<void(TWinControl& sender, uint16_t& key, TShift shift)>;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    bool PreviewKey(const MSG& msg) override;
    bool PassesWheelToParent() const override { return true; }

    static constexpr int DEFAULT_HEIGHT = 21;

protected:
    HBRUSH CtlColor(HDC dc) override;
};
