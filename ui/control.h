// TWinControl: the base of every window of the layer. It owns its HWND (destroyed with the
// object), subclasses it so that the messages come to WndProc, reflects the notifications that
// Win32 sends to a parent (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) back to the control that sent
// them, keeps its children in place by their anchors when its size changes, and catches every
// exception that leaves an event handler (Application.HandleException). Works with control.cpp.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shift_state.h"

class TForm;

// The edges of its parent that a control follows when the parent is resized.
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr unsigned akLeftTop = akLeft | akTop;
constexpr unsigned akAll = akLeft | akTop | akRight | akBottom;

class TWinControl {
public:
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    HWND Handle() const { return m_hWnd; }
    TWinControl* Parent() const { return m_pParent; }
    // The form that holds this control (the control itself for a form).
    TForm* ParentForm();
    // The control of a window of this layer, or null.
    static TWinControl* FromHandle(HWND hwnd);

    // Place and size in the parent's client coordinates.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Anchors are taken against the parent's present client size.
    void SetAnchors(unsigned anchors);
    // The control fills its parent's child area, now and after every resize.
    void SetAlignClient();

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The window text (caption of a button or label, text of an edit).
    std::string Text() const;
    void SetText(const std::string& text);
    // A tool tip that the form shows over the control, and over its children without one.
    void SetHint(const std::string& hint);
    bool HasHint() const { return m_bHint; }
    void SetFocus();
    bool Focused() const;
    // In front of its siblings.
    void BringToFront();

    // The area of the client rectangle that children fill (a group box keeps its frame free).
    virtual RECT ChildArea() const;
    // Key messages before they are translated and dispatched (the application's message loop
    // calls this for the window that has the focus); true when the key was consumed.
    virtual bool PreviewKey(const MSG&) { return false; }
    // A turn of the wheel that neither the form nor this control takes goes on to the parent
    // (Wine's single-line edit would otherwise swallow it).
    virtual bool PassesWheelToParent() const { return false; }

protected:
    TWinControl() = default;

    struct TCreateParams {
        const char* ClassName;
        DWORD Style;
        DWORD ExStyle;
        int Id;
        std::string Text;
        int Left, Top, Width, Height;
    };
    // Creates the window as a child of parent (a top-level window when parent is null),
    // subclasses it and gives it the form's font.
    void CreateControl(TWinControl* parent, const TCreateParams& params);
    // Registers a window class of this layer once (its procedure is DefWindowProcA; the
    // subclass does the work).
    static void RegisterLayerClass(const char* className, UINT style, HBRUSH background, HCURSOR cursor);

    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // A notification that the parent received from this control.
    virtual void Command(WORD) {}
    virtual LRESULT Notify(const NMHDR&) { return 0; }
    // The brush for WM_CTLCOLOR*; null leaves it to the default.
    virtual HBRUSH CtlColor(HDC) { return nullptr; }
    // The parent's child area has changed size: follow the anchors.
    virtual void ParentResized();
    // Where children of this control start in its client area (a scroll box moves them).
    virtual POINT ChildOrigin() const { return POINT{0, 0}; }
    virtual void ChildrenChanged() {}
    // A child of this control has got the focus.
    virtual void ChildFocused(TWinControl&) {}
    // The background of edits and memos: the window colour, as on an editable edit.
    static HBRUSH WindowBackground(HDC dc);
    void RealignChildren();
    const std::vector<TWinControl*>& Children() const { return m_children; }

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    void TakeAnchorMargins();

    HWND m_hWnd = nullptr;
    WNDPROC m_pOldProc = nullptr;
    TWinControl* m_pParent = nullptr;
    std::vector<TWinControl*> m_children;
    unsigned m_nAnchors = akLeftTop;
    bool m_bAlignClient = false;
    bool m_bHint = false; // the form has a tool tip for this control
    RECT m_Margins{};     // distances to the parent's child area edges when the anchors were taken
};
