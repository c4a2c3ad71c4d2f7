// TButton: a push button that raises OnClick when pressed (by the mouse, the space bar, Enter as
// the form's default button, or Click). Works with button.cpp.
#pragma once

#include <functional>

#include "control.h"

class TButton : public TWinControl {
public:
    TButton(TWinControl* parent, int id, int left, int top, int width, int height,
            const std::string& caption);

    // The form's default button: drawn with the default frame, pressed by Enter.
    void SetDefault();
    void Click();

    std::function<void()> OnClick;

protected:
    void Command(WORD code) override;
};
