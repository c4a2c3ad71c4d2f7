// TForm: a top-level window of its own registered class (so that tools find it by class name
// and caption), with the forms' font, a client size, a minimum size, a position, the focused
// control, hints (shown over the control, a disabled one too, and over its children that have
// none of their own), a default button that Enter presses, modal showing, and the events OnShow,
// OnClose and the mouse wheel's OnMouseWheelUp/Down. Works with form.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "application.h"
#include "control.h"
#include "font.h"

class TButton;

enum class TCloseAction { caNone, caHide };
enum class TFormBorder { Sizeable, Dialog };
enum class TFormPosition { DesktopCenter, MainFormCenter };

struct TFormParams {
    const char* ClassName; // the window class, e.g. "TfmCorvaneMacro"
    std::string Caption;
    int Width, Height; // client size, or the whole window's with OuterSize
    bool OuterSize = false;
    TFormBorder Border = TFormBorder::Sizeable;
    TFormPosition Position = TFormPosition::DesktopCenter;
    int FontHeight = -12; // "宋体", GB2312
};

class TForm : public TWinControl {
public:
    explicit TForm(const TFormParams& params);
    ~TForm() override;

    HFONT Font() const { return m_Font.Handle(); }

    // Makes the form visible (OnShow runs first, each time it becomes visible) and brings it to
    // the front.
    void Show();
    void Hide();
    // OnClose decides; the main form's close ends the application. A modal form's close ends
    // the modal showing with mrCancel.
    void Close();
    // Shows the form with the thread's other windows disabled until it is closed; returns the
    // modal result (mrCancel).
    int ShowModal();

    // The window may not be made smaller than this (whole window, pixels).
    void SetMinSize(int width, int height);
    void CenterOnDesktop();
    void CenterOn(const TForm& other);

    // The control that has (or last had) the focus within the form.
    TWinControl* ActiveControl() const { return m_pActiveControl; }
    void SetActiveControl(TWinControl* control);
    void SetDefaultButton(TButton* button) { m_pDefaultButton = button; }
    void AddHint(TWinControl& control, const std::string& hint);

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void(TCloseAction&)> OnClose;
    // Raised when the focused control does not take a turn of the wheel itself; MousePos is in
    // screen coordinates; setting Handled ends the turn's handling.
    using TWheelEvent = std::function<void(TShift shift, POINT mousePos, bool& handled)>;
    TWheelEvent OnMouseWheelUp;
    TWheelEvent OnMouseWheelDown;

    // For the controls and the message loop of the layer:
    bool MouseWheel(WPARAM wParam, LPARAM lParam);
    void ControlFocused(TWinControl* control) { m_pActiveControl = control; }
    // Tab moves the focus, Enter presses the default button; true when the key was used.
    bool DialogKey(TWinControl& focused, const MSG& msg);
    // A mouse message of any control of the form, for the tool tips: relayed as the message of
    // the control whose hint shows at the pointer.
    void RelayHint(const MSG& msg);

protected:
    // Runs OnCreate; a form's constructor calls it once its controls are built.
    void DoCreate();
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The control whose hint shows at a screen point: the control there (a disabled one too) or
    // its nearest parent with a hint; null when none has one.
    HWND HintWindowAt(POINT screen) const;
    static LRESULT CALLBACK HintSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR form);

    TFont m_Font;
    TFormPosition m_Position;
    bool m_bShownOnce = false;
    bool m_bModal = false;
    int m_nModalResult = mrNone;
    bool m_bInWheel = false;
    SIZE m_MinSize{0, 0};
    TWinControl* m_pActiveControl = nullptr;
    TButton* m_pDefaultButton = nullptr;
    HWND m_hHint = nullptr; // tool tips; an owned window, destroyed with the form
};
