// TGroupBox: an etched frame with its caption in the top edge, holding other controls; its
// children fill the area inside the frame. Works with group_box.cpp.
#pragma once

#include "control.h"

class TGroupBox : public TWinControl {
public:
    TGroupBox(TWinControl* parent, int id, int left, int top, int width, int height,
              const std::string& caption);

    RECT ChildArea() const override;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
