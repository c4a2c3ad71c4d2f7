// TStatusBar: the bar at the bottom edge of a form, with panels of given widths, or without
// panels showing one simple text. The simple text is kept with panels too, where it is not shown.
// Works with status_bar.cpp.
#pragma once

#include <string>
#include <vector>

#include "control.h"

class TStatusBar : public TWinControl {
public:
    TStatusBar(TWinControl* parent, int id);

    // One panel per width, in pixels; the last panel reaches the bar's right end.
    void SetPanels(const std::vector<int>& widths);
    int PanelCount() const { return static_cast<int>(m_Texts.size()); }
    std::string PanelText(int index) const;
    void SetPanelText(int index, const std::string& text);

    const std::string& SimpleText() const { return m_strSimpleText; }
    void SetSimpleText(const std::string& text);

protected:
    void ParentResized() override;

private:
    std::vector<std::string> m_Texts;
    std::string m_strSimpleText;
};
