// TLabel over a STATIC control that notifies its clicks.
#include "label.h"

#include "form.h"

namespace {

SIZE TextSize(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

} // namespace

TLabel::TLabel(TWinControl* parent, int id, int left, int top, const std::string& caption, bool link)
    : m_bLink(link) {
    const SIZE size = TextSize(parent->ParentForm()->Font(), caption);
    CreateControl(parent, {"STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0, id, caption, left,
                           top, size.cx, size.cy});
}

void TLabel::Command(WORD code) {
    if (code == STN_CLICKED && OnClick) OnClick();
}

HBRUSH TLabel::CtlColor(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_bLink ? RGB(0, 0, 255) : GetSysColor(COLOR_BTNTEXT));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR && m_bLink) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return TRUE;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
