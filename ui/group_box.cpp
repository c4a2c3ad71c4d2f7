// TGroupBox over a window class of the layer that paints the frame and the caption itself (a
// BS_GROUPBOX button does not paint its children's background).
#include "group_box.h"

#include "form.h"

namespace {

constexpr char GROUP_BOX_CLASS[] = "TarnwickGroupBox";

int CaptionHeight(const TWinControl& box) {
    TWinControl& self = const_cast<TWinControl&>(box);
    TForm* form = self.ParentForm();
    HDC dc = GetDC(box.Handle());
    HGDIOBJ old = SelectObject(dc, form ? form->Font() : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box.Handle(), dc);
    return tm.tmHeight;
}

} // namespace

TGroupBox::TGroupBox(TWinControl* parent, int id, int left, int top, int width, int height,
                     const std::string& caption) {
    RegisterLayerClass(GROUP_BOX_CLASS, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                       nullptr);
    CreateControl(parent, {GROUP_BOX_CLASS, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, id, caption,
                           left, top, width, height});
}

RECT TGroupBox::ChildArea() const {
    RECT r = TWinControl::ChildArea();
    r.left += 2;
    r.right -= 2;
    r.bottom -= 2;
    r.top += CaptionHeight(*this);
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

LRESULT TGroupBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return TWinControl::WndProc(msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT r{};
    GetClientRect(Handle(), &r);
    TForm* form = ParentForm();
    HGDIOBJ old = SelectObject(dc, form ? form->Font() : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = r;
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = Text();
    SIZE size{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    RECT text{8, 0, 8 + size.cx + 4, tm.tmHeight};
    FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutA(dc, 10, 0, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, old);
    EndPaint(Handle(), &ps);
    return 0;
}
