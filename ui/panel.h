// TPanel: a container window for other controls, without a bevel or with a lowered inner bevel
// drawn inside its edge. Works with panel.cpp.
#pragma once

#include "control.h"

enum class TBevel { None, LoweredInner };

class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, int id, int left, int top, int width, int height,
           TBevel bevel = TBevel::None);

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    TBevel m_Bevel;
};
