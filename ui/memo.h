// TMemo: a multi-line edit with a vertical scroll bar, optionally read-only, with a font of its
// own, filled line by line. Works with memo.cpp.
#pragma once

#include <string>
#include <vector>

#include "control.h"
#include "font.h"

class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, int id, int left, int top, int width, int height, bool readOnly,
          int fontHeight);

    void Clear();
    // Appends one line.
    void Add(const std::string& line);
    // The lines as the memo holds them.
    std::vector<std::string> Lines() const;

protected:
    HBRUSH CtlColor(HDC dc) override;

private:
    TFont m_Font;
};
