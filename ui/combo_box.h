// TComboBox: a drop-down list without typing. OnChange runs when the player chooses an item (with
// the mouse or the list keys); setting the position in code runs none. Works with combo_box.cpp.
#pragma once

#include <functional>

#include "control.h"

class TComboBox : public TWinControl {
public:
    // height: the closed list's height; the drop-down part comes below it.
    TComboBox(TWinControl* parent, int id, int left, int top, int width, int height);

    void Clear();
    void Add(const std::string& item);
    int Count() const;
    std::string Item(int index) const;
    // The chosen position, -1 when none.
    int ItemIndex() const;
    // Selects the item at index (none for an index outside the list) without raising OnChange.
    void SetItemIndex(int index);
    // The chosen item's text; "" when none is chosen.
    std::string Text() const;

    std::function<void()> OnChange;

protected:
    void Command(WORD code) override;
};
