// TForm: window class per form, sizes, position, modal showing, close, wheel and dialog keys.
#include "form.h"

#include <commctrl.h>
#include <windowsx.h>

#include "button.h"
#include "thread_windows.h"

namespace {

DWORD FormStyle(TFormBorder border) {
    return border == TFormBorder::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                         : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD FormExStyle(TFormBorder border) {
    return WS_EX_CONTROLPARENT | (border == TFormBorder::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

} // namespace

TForm::TForm(const TFormParams& p) : m_Font(DEFAULT_FONT_FACE, p.FontHeight), m_Position(p.Position) {
    RegisterLayerClass(p.ClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    int width = p.Width, height = p.Height;
    if (!p.OuterSize) {
        RECT r{0, 0, p.Width, p.Height};
        AdjustWindowRectEx(&r, FormStyle(p.Border), FALSE, FormExStyle(p.Border));
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    CreateControl(nullptr, {p.ClassName, FormStyle(p.Border), FormExStyle(p.Border), 0, p.Caption,
                            CW_USEDEFAULT, CW_USEDEFAULT, width, height});
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    if (m_Position == TFormPosition::DesktopCenter) CenterOnDesktop();
}

TForm::~TForm() {
    if (m_hHint) RemoveWindowSubclass(m_hHint, HintSubclassProc, 0);
    if (Application.MainForm() == this) Application.SetMainForm(nullptr);
}

void TForm::DoCreate() {
    try {
        if (OnCreate) OnCreate();
    } catch (...) {
        Application.HandleException();
    }
}

void TForm::Show() {
    if (!Visible()) {
        if (!m_bShownOnce && m_Position == TFormPosition::MainFormCenter && Application.MainForm() &&
            Application.MainForm() != this)
            CenterOn(*Application.MainForm());
        m_bShownOnce = true;
        if (OnShow) OnShow();
        ShowWindow(Handle(), SW_SHOW);
    }
    SetForegroundWindow(Handle());
    BringWindowToTop(Handle());
}

void TForm::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close() {
    if (m_bModal) {
        m_nModalResult = mrCancel;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(action);
    if (action == TCloseAction::caNone) return;
    Hide();
    if (Application.MainForm() == this) Application.Terminate();
}

int TForm::ShowModal() {
    TThreadWindowsDisabled others(Handle());
    m_bModal = true;
    m_nModalResult = mrNone;
    Show();
    for (;;) {
        Application.HandleMessage();
        if (Application.Terminated()) m_nModalResult = mrCancel;
        if (m_nModalResult == mrNone) continue;
        TCloseAction action = TCloseAction::caHide;
        if (OnClose) OnClose(action);
        if (action != TCloseAction::caNone || Application.Terminated()) break;
        m_nModalResult = mrNone;
    }
    // Enable the others before hiding, so that the activation goes back to them.
    others.Restore();
    Hide();
    m_bModal = false;
    return m_nModalResult;
}

void TForm::SetMinSize(int width, int height) {
    m_MinSize = SIZE{width, height};
}

void TForm::CenterOnDesktop() {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(Handle(), nullptr, work.left + (work.right - work.left - Width()) / 2,
                 work.top + (work.bottom - work.top - Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::CenterOn(const TForm& other) {
    RECT r{};
    GetWindowRect(other.Handle(), &r);
    SetWindowPos(Handle(), nullptr, r.left + (r.right - r.left - Width()) / 2,
                 r.top + (r.bottom - r.top - Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetActiveControl(TWinControl* control) {
    m_pActiveControl = control;
    if (control && IsWindowVisible(Handle())) control->SetFocus();
}

void TForm::AddHint(TWinControl& control, const std::string& hint) {
    if (!m_hHint) {
        m_hHint = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(m_hHint, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        // The tool tips ask which window is under the pointer before they show: the same answer
        // as for the relayed messages.
        SetWindowSubclass(m_hHint, HintSubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = Handle();
    info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    info.lpszText = const_cast<char*>(hint.c_str());
    SendMessageA(m_hHint, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void TForm::RelayHint(const MSG& msg) {
    if (!m_hHint) return;
    MSG relayed = msg;
    POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ClientToScreen(msg.hwnd, &point);
    if (HWND tool = HintWindowAt(point)) {
        ScreenToClient(tool, &point);
        relayed.hwnd = tool;
        relayed.lParam = MAKELPARAM(point.x, point.y);
    }
    SendMessageA(m_hHint, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

HWND TForm::HintWindowAt(POINT screen) const {
    HWND hwnd = WindowFromPoint(screen);
    if (!hwnd || (hwnd != Handle() && !IsChild(Handle(), hwnd))) return nullptr;
    // WindowFromPoint passes over a disabled control (its mouse messages go to its parent), which
    // shows its hint all the same: down to the deepest visible child at the point.
    for (;;) {
        POINT client = screen;
        ScreenToClient(hwnd, &client);
        HWND child = ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == hwnd) break;
        hwnd = child;
    }
    // A control without a hint of its own shows its nearest parent's: the rows of a group box
    // show the group's. A window that is no control of this layer (a part of a common control)
    // counts as the control that holds it.
    TWinControl* control = nullptr;
    for (HWND h = hwnd; h && !control; h = GetParent(h)) control = FromHandle(h);
    for (; control && control != this; control = control->Parent())
        if (control->HasHint()) return control->Handle();
    return nullptr;
}

LRESULT CALLBACK TForm::HintSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR form) {
    if (msg == TTM_WINDOWFROMPOINT && lParam)
        if (HWND tool =
                reinterpret_cast<const TForm*>(form)->HintWindowAt(*reinterpret_cast<const POINT*>(lParam)))
            return reinterpret_cast<LRESULT>(tool);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

bool TForm::MouseWheel(WPARAM wParam, LPARAM lParam) {
    if (m_bInWheel) return false;
    const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
    const TWheelEvent& event = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    if (!event || delta == 0) return false;
    m_bInWheel = true;
    bool handled = false;
    try {
        event(CurrentShiftState(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, handled);
    } catch (...) {
        m_bInWheel = false;
        throw;
    }
    m_bInWheel = false;
    return handled;
}

bool TForm::DialogKey(TWinControl& focused, const MSG& msg) {
    const auto vk = static_cast<UINT>(msg.wParam);
    if (vk != VK_RETURN && vk != VK_TAB) return false;
    MSG copy = msg;
    const LRESULT wants =
        SendMessageA(focused.Handle(), WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
    if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    if (vk == VK_TAB) {
        if (wants & DLGC_WANTTAB) return false;
        const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (HWND next = GetNextDlgTabItem(Handle(), focused.Handle(), back ? TRUE : FALSE)) ::SetFocus(next);
        return true;
    }
    if (!m_pDefaultButton || !m_pDefaultButton->Enabled() || !m_pDefaultButton->Visible()) return false;
    m_pDefaultButton->Click();
    return true;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (m_MinSize.cx > 0) info->ptMinTrackSize = POINT{m_MinSize.cx, m_MinSize.cy};
        return 0;
    }
    case WM_ACTIVATE:
        // Activation gives the focus back to the control that had it.
        if (LOWORD(wParam) != WA_INACTIVE && m_pActiveControl && m_pActiveControl->Handle() &&
            IsWindowVisible(m_pActiveControl->Handle()) && IsWindowEnabled(m_pActiveControl->Handle())) {
            m_pActiveControl->SetFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
