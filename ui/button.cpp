// TButton over a BUTTON control.
#include "button.h"

#include "form.h"

TButton::TButton(TWinControl* parent, int id, int left, int top, int width, int height,
                 const std::string& caption) {
    CreateControl(parent, {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, id, caption, left, top,
                           width, height});
}

void TButton::SetDefault() {
    SendMessageA(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    if (TForm* form = ParentForm()) form->SetDefaultButton(this);
}

void TButton::Click() {
    if (OnClick) OnClick();
}

void TButton::Command(WORD code) {
    if (code == BN_CLICKED) Click();
}
