// TRichEdit: a rich edit control (RichEdit20A) with a vertical scroll bar, which loads a file
// as rich text. Works with rich_edit.cpp.
#pragma once

#include <string>

#include "control.h"

class TRichEdit : public TWinControl {
public:
    TRichEdit(TWinControl* parent, int id, int left, int top, int width, int height);

    // Replaces the content with the file's rich text; false when the file could not be read.
    bool LoadFromFile(const std::string& path);
    // The content as plain text.
    std::string PlainText() const;
};
