// TFont over CreateFontA.
#include "font.h"

const char* const DEFAULT_FONT_FACE = "宋体";

TFont::TFont(const std::string& face, int height, BYTE charset) {
    m_hFont = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

TFont::~TFont() {
    if (m_hFont) DeleteObject(m_hFont);
}
