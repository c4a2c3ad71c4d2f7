// TScrollBox over a window class of the layer with a vertical scroll bar.
#include "scroll_box.h"

#include <algorithm>

namespace {

constexpr char SCROLL_BOX_CLASS[] = "TarnwickScrollBox";
constexpr int LINE_STEP = 24;
constexpr int WHEEL_LINES = 3;

} // namespace

TScrollBox::TScrollBox(TWinControl* parent, int id, int left, int top, int width, int height) {
    RegisterLayerClass(SCROLL_BOX_CLASS, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    CreateControl(parent, {SCROLL_BOX_CLASS, WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                           id, "", left, top, width, height});
    UpdateRange();
}

int TScrollBox::RangeHeight() const {
    int bottom = 0;
    for (TWinControl* child : Children()) bottom = std::max(bottom, child->Top() + child->Height());
    return bottom;
}

int TScrollBox::ClientHeight() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.bottom - r.top;
}

int TScrollBox::MaxPos() const {
    return std::max(0, RangeHeight() - ClientHeight());
}

void TScrollBox::ScrollTo(int y) {
    const int pos = std::clamp(y, 0, MaxPos());
    if (pos != m_nPos) {
        const int delta = m_nPos - pos;
        m_nPos = pos;
        ScrollWindowEx(Handle(), 0, delta, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    }
    UpdateRange();
}

void TScrollBox::UpdateRange() {
    if (!Handle()) return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(RangeHeight(), 0) - 1;
    info.nPage = static_cast<UINT>(ClientHeight());
    info.nPos = m_nPos;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TScrollBox::ChildrenChanged() {
    // Fewer or lower rows: keep the position within the new range.
    if (m_nPos > MaxPos()) {
        ScrollTo(MaxPos());
        return;
    }
    UpdateRange();
}

void TScrollBox::ChildFocused(TWinControl& child) {
    const int top = child.Top(), bottom = top + child.Height();
    if (top < m_nPos)
        ScrollTo(top);
    else if (bottom > m_nPos + ClientHeight())
        ScrollTo(bottom - ClientHeight());
}

LRESULT TScrollBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_VSCROLL: {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, &info);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(m_nPos - LINE_STEP);
            break;
        case SB_LINEDOWN:
            ScrollTo(m_nPos + LINE_STEP);
            break;
        case SB_PAGEUP:
            ScrollTo(m_nPos - ClientHeight());
            break;
        case SB_PAGEDOWN:
            ScrollTo(m_nPos + ClientHeight());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(MaxPos());
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
        ScrollTo(m_nPos - delta / WHEEL_DELTA * WHEEL_LINES * LINE_STEP / 3);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        ChildrenChanged();
        return result;
    }
    default:
        return TWinControl::WndProc(msg, wParam, lParam);
    }
}
