// TLabel: a line of text sized to fit it; as a link it is drawn in blue, shows the hand cursor
// and raises OnClick. Works with label.cpp.
#pragma once

#include <functional>

#include "control.h"

class TLabel : public TWinControl {
public:
    TLabel(TWinControl* parent, int id, int left, int top, const std::string& caption, bool link = false);

    std::function<void()> OnClick;

protected:
    void Command(WORD code) override;
    HBRUSH CtlColor(HDC dc) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bLink;
};
