// TStatusBar over msctls_statusbar32.
#include "status_bar.h"

#include <commctrl.h>

TStatusBar::TStatusBar(TWinControl* parent, int id) {
    // The size grip only on a window that can be resized.
    const bool sizeable = parent && (GetWindowLongA(parent->Handle(), GWL_STYLE) & WS_THICKFRAME);
    CreateControl(parent,
                  {STATUSCLASSNAMEA, WS_VISIBLE | (sizeable ? SBARS_SIZEGRIP : 0u), 0, id, "", 0, 0, 0, 0});
    ParentResized();
}

void TStatusBar::SetPanels(const std::vector<int>& widths) {
    m_Texts.assign(widths.size(), std::string());
    // SB_SETPARTS takes the right edge of each part; -1 for the last part reaches the border.
    std::vector<int> edges;
    int right = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        right += widths[i];
        edges.push_back(i + 1 == widths.size() ? -1 : right);
    }
    SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t i = 0; i < m_Texts.size(); ++i)
        SendMessageA(Handle(), SB_SETTEXTA, i, reinterpret_cast<LPARAM>(""));
}

std::string TStatusBar::PanelText(int index) const {
    return index >= 0 && index < PanelCount() ? m_Texts[static_cast<size_t>(index)] : std::string();
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
    if (index < 0 || index >= PanelCount()) return;
    m_Texts[static_cast<size_t>(index)] = text;
    SendMessageA(Handle(), SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

void TStatusBar::SetSimpleText(const std::string& text) {
    m_strSimpleText = text;
    // A bar without panels shows the text in its one part.
    if (m_Texts.empty())
        SendMessageA(Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(m_strSimpleText.c_str()));
}

void TStatusBar::ParentResized() {
    // The bar places itself at its parent's bottom edge when told of a size change.
    SendMessageA(Handle(), WM_SIZE, 0, 0);
}
