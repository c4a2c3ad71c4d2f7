// TPanel over a window class of the layer that paints the bevel.
#include "panel.h"

namespace {

constexpr char PANEL_CLASS[] = "TarnwickPanel";

} // namespace

TPanel::TPanel(TWinControl* parent, int id, int left, int top, int width, int height, TBevel bevel)
    : m_Bevel(bevel) {
    RegisterLayerClass(PANEL_CLASS, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    CreateControl(parent, {PANEL_CLASS, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, id, "", left, top,
                           width, height});
}

LRESULT TPanel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        if (m_Bevel == TBevel::LoweredInner) {
            RECT r{};
            GetClientRect(Handle(), &r);
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        }
        EndPaint(Handle(), &ps);
        return 0;
    }
    if (msg == WM_SIZE && m_Bevel != TBevel::None) InvalidateRect(Handle(), nullptr, TRUE);
    return TWinControl::WndProc(msg, wParam, lParam);
}
