// TWinControl: window ownership, the subclass, notification reflection and anchors.
#include "control.h"

#include <algorithm>

#include "application.h"
#include "form.h"

namespace {

constexpr char CONTROL_PROP[] = "TarnwickControl";

} // namespace

TWinControl::~TWinControl() {
    for (TWinControl* child : m_children) child->m_pParent = nullptr;
    if (m_pParent) {
        auto& siblings = m_pParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (m_hWnd) {
        HWND hwnd = m_hWnd;
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldProc));
        RemovePropA(hwnd, CONTROL_PROP);
        m_hWnd = nullptr;
        DestroyWindow(hwnd);
    }
    if (m_pParent) m_pParent->ChildrenChanged();
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TWinControl*>(GetPropA(hwnd, CONTROL_PROP)) : nullptr;
}

TForm* TWinControl::ParentForm() {
    for (TWinControl* c = this; c; c = c->m_pParent)
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    return nullptr;
}

void TWinControl::RegisterLayerClass(const char* className, UINT style, HBRUSH background, HCURSOR cursor) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
}

void TWinControl::CreateControl(TWinControl* parent, const TCreateParams& p) {
    m_pParent = parent;
    DWORD style = p.Style;
    HWND parentWindow = nullptr;
    int left = p.Left, top = p.Top;
    if (parent) {
        style |= WS_CHILD | WS_CLIPSIBLINGS;
        parentWindow = parent->Handle();
        const POINT origin = parent->ChildOrigin();
        left += origin.x;
        top += origin.y;
    }
    m_hWnd =
        CreateWindowExA(p.ExStyle, p.ClassName, p.Text.c_str(), style, left, top, p.Width, p.Height,
                        parentWindow, parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.Id)) : nullptr,
                        GetModuleHandleA(nullptr), nullptr);
    if (!m_hWnd) return;
    SetPropA(m_hWnd, CONTROL_PROP, this);
    m_pOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinControl::SubclassProc)));
    if (parent) {
        if (TForm* form = parent->ParentForm())
            SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()), FALSE);
        parent->m_children.push_back(this);
        TakeAnchorMargins();
        parent->ChildrenChanged();
    }
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FromHandle(hwnd);
    if (!control) return DefWindowProcA(hwnd, msg, wParam, lParam);
    try {
        return control->Dispatch(msg, wParam, lParam);
    } catch (...) {
        // An exception must not unwind through the system's frames: it ends in the standard
        // box here, and the message loop goes on.
        Application.HandleException();
        return 0;
    }
}

LRESULT TWinControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        // Destroyed with its parent window before the object: forget the handle.
        const WNDPROC old = m_pOldProc;
        HWND hwnd = m_hWnd;
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, CONTROL_PROP);
        m_hWnd = nullptr;
        return CallWindowProcA(old, hwnd, msg, wParam, lParam);
    }
    return WndProc(msg, wParam, lParam);
}

LRESULT TWinControl::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(m_pOldProc, m_hWnd, msg, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && child != this) {
            child->Command(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (TWinControl* child = FromHandle(header->hwndFrom); child && child != this)
            return child->Notify(*header);
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && child != this)
            if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SIZE: {
        const LRESULT result = DefaultProc(msg, wParam, lParam);
        RealignChildren();
        return result;
    }
    case WM_SETFOCUS:
        if (TForm* form = ParentForm(); form && form != this) form->ControlFocused(this);
        if (m_pParent) m_pParent->ChildFocused(*this);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // Every control's: the hint at the pointer may be a parent's, or a disabled child's.
        if (TForm* form = ParentForm()) form->RelayHint(MSG{m_hWnd, msg, wParam, lParam, 0, {0, 0}});
        break;
    case WM_MOUSEWHEEL:
        // Only the focused window raises the form's wheel events; a turn that its default
        // handling passes on to the parents does not raise them again.
        if (m_hWnd == GetFocus())
            if (TForm* form = ParentForm(); form && form->MouseWheel(wParam, lParam)) return 0;
        if (PassesWheelToParent() && m_pParent) return SendMessageA(m_pParent->Handle(), msg, wParam, lParam);
        break;
    default:
        break;
    }
    return DefaultProc(msg, wParam, lParam);
}

int TWinControl::Left() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r.left - (m_pParent ? m_pParent->ChildOrigin().x : 0);
}

int TWinControl::Top() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r.top - (m_pParent ? m_pParent->ChildOrigin().y : 0);
}

int TWinControl::Width() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    return r.right - r.left;
}

int TWinControl::Height() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    return r.bottom - r.top;
}

void TWinControl::SetAnchors(unsigned anchors) {
    m_nAnchors = anchors;
    TakeAnchorMargins();
}

void TWinControl::SetAlignClient() {
    m_bAlignClient = true;
    ParentResized();
}

void TWinControl::TakeAnchorMargins() {
    if (!m_pParent) return;
    const RECT area = m_pParent->ChildArea();
    const int left = Left(), top = Top();
    m_Margins =
        RECT{left - area.left, top - area.top, area.right - (left + Width()), area.bottom - (top + Height())};
}

void TWinControl::ParentResized() {
    if (!m_pParent) return;
    const RECT area = m_pParent->ChildArea();
    if (m_bAlignClient) {
        MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        return;
    }
    if ((m_nAnchors & (akRight | akBottom)) == 0) return;
    int left = Left(), top = Top(), width = Width(), height = Height();
    if ((m_nAnchors & akLeft) && (m_nAnchors & akRight))
        width = area.right - m_Margins.right - left;
    else if (m_nAnchors & akRight)
        left = area.right - m_Margins.right - width;
    if ((m_nAnchors & akTop) && (m_nAnchors & akBottom))
        height = area.bottom - m_Margins.bottom - top;
    else if (m_nAnchors & akBottom)
        top = area.bottom - m_Margins.bottom - height;
    const POINT origin = m_pParent->ChildOrigin();
    MoveWindow(m_hWnd, left + origin.x, top + origin.y, std::max(width, 0), std::max(height, 0), TRUE);
}

void TWinControl::RealignChildren() {
    for (TWinControl* child : m_children) child->ParentResized();
}

RECT TWinControl::ChildArea() const {
    RECT r{};
    GetClientRect(m_hWnd, &r);
    return r;
}

bool TWinControl::Visible() const {
    return (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible) {
    ShowWindow(m_hWnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::Enabled() const {
    return IsWindowEnabled(m_hWnd) != FALSE;
}

void TWinControl::SetEnabled(bool enabled) {
    EnableWindow(m_hWnd, enabled ? TRUE : FALSE);
}

std::string TWinControl::Text() const {
    // A rich edit counts characters, not bytes, and gives nothing into a buffer too small for
    // its double-byte text: leave room for two bytes a character.
    const int n = GetWindowTextLengthA(m_hWnd) * 2 + 1;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(m_hWnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void TWinControl::SetText(const std::string& text) {
    SetWindowTextA(m_hWnd, text.c_str());
}

void TWinControl::SetHint(const std::string& hint) {
    if (TForm* form = ParentForm()) {
        form->AddHint(*this, hint);
        m_bHint = true;
    }
}

void TWinControl::SetFocus() {
    ::SetFocus(m_hWnd);
}

bool TWinControl::Focused() const {
    return m_hWnd != nullptr && GetFocus() == m_hWnd;
}

void TWinControl::BringToFront() {
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HBRUSH TWinControl::WindowBackground(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}
