// TCheckBox: a check box with its caption beside it; made in a form's layout or at run time.
// Works with check_box.cpp.
#pragma once

#include "control.h"

class TCheckBox : public TWinControl {
public:
    static constexpr int DEFAULT_WIDTH = 97;
    static constexpr int DEFAULT_HEIGHT = 17;

    TCheckBox(TWinControl* parent, int id, int left, int top, const std::string& caption,
              int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);

    bool Checked() const;
    void SetChecked(bool checked);
};
