// TPageControl and TTabSheet: a tab strip (SysTabControl32) over sheets that are windows of their
// own. A sheet's tab can be hidden and shown again: a hidden tab leaves the strip, the sheet
// stays in the page control. The active page index counts every sheet, shown or hidden, and is
// set without a range test: an index outside the sheets leaves no sheet active. OnChange runs
// only when the player chooses a tab. Works with page_control.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control.h"

class TPageControl;

class TTabSheet : public TWinControl {
public:
    const std::string& Caption() const { return m_strCaption; }
    void SetCaption(const std::string& caption);
    bool TabVisible() const { return m_bTabVisible; }
    void SetTabVisible(bool visible);

private:
    friend class TPageControl;
    TTabSheet(TPageControl& pageControl, int id, const std::string& caption);

    TPageControl& m_PageControl;
    std::string m_strCaption;
    bool m_bTabVisible = true;
};

class TPageControl : public TWinControl {
public:
    TPageControl(TWinControl* parent, int id, int left, int top, int width, int height);
    ~TPageControl() override;

    // Adds a sheet at the end, with its tab shown; the first sheet added becomes active.
    TTabSheet& AddSheet(int id, const std::string& caption);
    int PageCount() const { return static_cast<int>(m_Sheets.size()); }
    TTabSheet& Page(int index) const { return *m_Sheets[static_cast<size_t>(index)]; }

    // The index of the active sheet; -1 when none is active.
    int ActivePageIndex() const { return m_nActive; }
    // No range test: 0 to PageCount() - 1 makes that sheet active (no tab is shown as selected
    // when its tab is hidden); any other value leaves no sheet active. Runs no OnChange.
    void SetActivePageIndex(int index);
    // The active sheet, or null.
    TTabSheet* ActivePage() const;

    std::function<void()> OnChange;

protected:
    LRESULT Notify(const NMHDR& header) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TTabSheet;
    // Rebuilds the strip from the sheets whose tabs are visible and selects the active one's tab.
    void RebuildTabs();
    void TabVisibilityChanged(TTabSheet& sheet, bool wasVisible);
    int VisibleTabsBefore(int sheetIndex) const;
    int StripPosition(int sheetIndex) const; // -1 when the sheet's tab is hidden
    int SheetAtStrip(int position) const;    // -1 when no tab stands there
    void ShowActiveSheet();
    void LayoutSheets();
    int IndexOf(const TTabSheet& sheet) const;

    std::vector<std::unique_ptr<TTabSheet>> m_Sheets;
    int m_nActive = -1;
};
