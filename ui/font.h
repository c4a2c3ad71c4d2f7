// TFont: an owned GDI font, asked for by face name, character height in pixels and character set
// (the layer's forms use "宋体" with GB2312_CHARSET, which Wine resolves to the installed CJK
// font). Works with font.cpp.
#pragma once

#include <windows.h>

#include <string>

class TFont {
public:
    // height < 0: character height in pixels (as the forms give it); > 0: cell height.
    TFont(const std::string& face, int height, BYTE charset = GB2312_CHARSET);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    HFONT Handle() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
};

// The face name of the forms' font.
extern const char* const DEFAULT_FONT_FACE;
