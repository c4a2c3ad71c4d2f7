// TCheckBox over an automatic check box BUTTON.
#include "check_box.h"

TCheckBox::TCheckBox(TWinControl* parent, int id, int left, int top, const std::string& caption, int width,
                     int height) {
    CreateControl(parent, {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, id, caption, left, top,
                           width, height});
}

bool TCheckBox::Checked() const {
    return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
