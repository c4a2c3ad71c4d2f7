// TScrollBox: a container without border whose children scroll up and down when they do not
// fit; the vertical range follows the lowest child, and a child that gets the focus is scrolled
// into view. Children keep their positions in the scrolled area (Top() is unchanged by
// scrolling). Works with scroll_box.cpp.
#pragma once

#include "control.h"

class TScrollBox : public TWinControl {
public:
    TScrollBox(TWinControl* parent, int id, int left, int top, int width, int height);

    int ScrollPos() const { return m_nPos; }
    // Scrolls so that the area's row y stands at the top (kept within the range).
    void ScrollTo(int y);
    // The height of the scrolled area: the lowest child's bottom.
    int RangeHeight() const;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    POINT ChildOrigin() const override { return POINT{0, -m_nPos}; }
    void ChildrenChanged() override;
    void ChildFocused(TWinControl& child) override;

private:
    void UpdateRange();
    int ClientHeight() const;
    int MaxPos() const;

    int m_nPos = 0;
};
