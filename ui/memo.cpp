// TMemo over a multi-line EDIT; lines are joined with CR LF.
#include "memo.h"

TMemo::TMemo(TWinControl* parent, int id, int left, int top, int width, int height, bool readOnly,
             int fontHeight)
    : m_Font(DEFAULT_FONT_FACE, fontHeight) {
    CreateControl(parent, {"EDIT",
                           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                               (readOnly ? ES_READONLY : 0u),
                           WS_EX_CLIENTEDGE, id, "", left, top, width, height});
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_Font.Handle()), TRUE);
}

void TMemo::Clear() {
    SetText("");
}

void TMemo::Add(const std::string& line) {
    std::string text = Text();
    if (!text.empty()) text += "\r\n";
    SetText(text + line);
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    const std::string text = Text();
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

HBRUSH TMemo::CtlColor(HDC dc) {
    return WindowBackground(dc);
}
