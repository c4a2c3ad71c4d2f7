// TComboBox over a COMBOBOX of the drop-down-list kind.
#include "combo_box.h"

namespace {

constexpr int DROP_DOWN_HEIGHT = 200;

} // namespace

TComboBox::TComboBox(TWinControl* parent, int id, int left, int top, int width, int height) {
    CreateControl(parent, {"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id, "",
                           left, top, width, height + DROP_DOWN_HEIGHT});
    // The closed list's height is its selection field plus the frame.
    SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - 6);
}

void TComboBox::Clear() {
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

void TComboBox::Add(const std::string& item) {
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TComboBox::Count() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

std::string TComboBox::Item(int index) const {
    const LRESULT n = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return "";
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

int TComboBox::ItemIndex() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TComboBox::Text() const {
    const int index = ItemIndex();
    return index < 0 ? std::string() : Item(index);
}

void TComboBox::Command(WORD code) {
    if (code == CBN_SELCHANGE && OnChange) OnChange();
}
