// TEdit over an EDIT control; its key events run before the key is translated.
#include "edit.h"

TEdit::TEdit(TWinControl* parent, int id, int left, int top, int width, int height, bool readOnly) {
    CreateControl(parent, {"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0u),
                           WS_EX_CLIENTEDGE, id, "", left, top, width, height > 0 ? height : DEFAULT_HEIGHT});
}

void TEdit::SetSelStart(int pos) {
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(pos), pos);
}

bool TEdit::PreviewKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    const TKeyEvent& event = down ? OnKeyDown : OnKeyUp;
    if ((!down && !up) || !event) return false;
    auto key = static_cast<uint16_t>(msg.wParam);
    event(*this, key, CurrentShiftState());
    return key == 0;
}

HBRUSH TEdit::CtlColor(HDC dc) {
    // A read-only edit keeps the window colour, so that it reads as a field to fill.
    return WindowBackground(dc);
}
