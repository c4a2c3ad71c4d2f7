// TPageControl over SysTabControl32; each TTabSheet is a window of the layer inside its display
// area, shown while it is the active sheet.
#include "page_control.h"

#include <commctrl.h>

namespace {

constexpr char SHEET_CLASS[] = "TarnwickTabSheet";

} // namespace

TTabSheet::TTabSheet(TPageControl& pageControl, int id, const std::string& caption)
    : m_PageControl(pageControl),
      m_strCaption(caption) {
    RegisterLayerClass(SHEET_CLASS, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    CreateControl(&pageControl, {SHEET_CLASS, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, id, caption, 0, 0, 0, 0});
}

void TTabSheet::SetCaption(const std::string& caption) {
    m_strCaption = caption;
    SetText(caption);
    m_PageControl.RebuildTabs();
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == m_bTabVisible) return;
    m_bTabVisible = visible;
    m_PageControl.TabVisibilityChanged(*this, !visible);
}

TPageControl::TPageControl(TWinControl* parent, int id, int left, int top, int width, int height) {
    CreateControl(parent, {WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, id,
                           "", left, top, width, height});
}

TPageControl::~TPageControl() {
    // The sheets are children: delete them while the strip still exists.
    m_Sheets.clear();
}

TTabSheet& TPageControl::AddSheet(int id, const std::string& caption) {
    m_Sheets.push_back(std::unique_ptr<TTabSheet>(new TTabSheet(*this, id, caption)));
    if (m_nActive < 0 && m_Sheets.size() == 1) m_nActive = 0;
    RebuildTabs();
    LayoutSheets();
    ShowActiveSheet();
    return *m_Sheets.back();
}

TTabSheet* TPageControl::ActivePage() const {
    return m_nActive >= 0 && m_nActive < PageCount() ? m_Sheets[static_cast<size_t>(m_nActive)].get()
                                                     : nullptr;
}

void TPageControl::SetActivePageIndex(int index) {
    m_nActive = index >= 0 && index < PageCount() ? index : -1;
    // The tab of the active sheet is selected; none when there is none or it is hidden.
    SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(StripPosition(m_nActive)), 0);
    ShowActiveSheet();
}

int TPageControl::IndexOf(const TTabSheet& sheet) const {
    for (int i = 0; i < PageCount(); ++i)
        if (m_Sheets[static_cast<size_t>(i)].get() == &sheet) return i;
    return -1;
}

int TPageControl::VisibleTabsBefore(int sheetIndex) const {
    int count = 0;
    for (int i = 0; i < sheetIndex; ++i)
        if (Page(i).TabVisible()) ++count;
    return count;
}

int TPageControl::StripPosition(int sheetIndex) const {
    if (sheetIndex < 0 || sheetIndex >= PageCount() || !Page(sheetIndex).TabVisible()) return -1;
    return VisibleTabsBefore(sheetIndex);
}

int TPageControl::SheetAtStrip(int position) const {
    for (int i = 0; i < PageCount(); ++i)
        if (Page(i).TabVisible() && position-- == 0) return i;
    return -1;
}

void TPageControl::RebuildTabs() {
    SendMessageA(Handle(), TCM_DELETEALLITEMS, 0, 0);
    int position = 0;
    for (const auto& sheet : m_Sheets) {
        if (!sheet->TabVisible()) continue;
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(sheet->Caption().c_str());
        SendMessageA(Handle(), TCM_INSERTITEMA, static_cast<WPARAM>(position++),
                     reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(StripPosition(m_nActive)), 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TPageControl::TabVisibilityChanged(TTabSheet& sheet, bool wasVisible) {
    const int index = IndexOf(sheet);
    if (index == m_nActive && wasVisible) {
        // The active tab leaves the strip: the tab that then stands at its place becomes active,
        // else the last visible one.
        int next = SheetAtStrip(VisibleTabsBefore(index));
        if (next < 0) {
            for (int i = PageCount() - 1; i >= 0 && next < 0; --i)
                if (Page(i).TabVisible()) next = i;
        }
        m_nActive = next;
    }
    RebuildTabs();
    ShowActiveSheet();
}

void TPageControl::ShowActiveSheet() {
    for (int i = 0; i < PageCount(); ++i) Page(i).SetVisible(i == m_nActive);
}

void TPageControl::LayoutSheets() {
    RECT area{};
    GetClientRect(Handle(), &area);
    SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (const auto& sheet : m_Sheets)
        MoveWindow(sheet->Handle(), area.left, area.top, area.right - area.left, area.bottom - area.top,
                   TRUE);
}

LRESULT TPageControl::Notify(const NMHDR& header) {
    if (header.code == TCN_SELCHANGE) {
        const int position = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
        m_nActive = SheetAtStrip(position);
        ShowActiveSheet();
        if (OnChange) OnChange();
    }
    return 0;
}

LRESULT TPageControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        LayoutSheets();
        return result;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
