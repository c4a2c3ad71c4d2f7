// The window layer under Wine, driven with real input: change handlers only on the player's
// choice, key events with the key in and out (Alt combinations without menu or beep), the form's
// wheel events with Handled, tab sheets hidden and shown, anchors, the scroll box, check boxes
// made at run time, the status bar, the timer, the rich edit and memo, and an exception that
// leaves a handler shown in the standard box while the loop goes on.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/rich_edit.h"
#include "ui/scroll_box.h"
#include "ui/status_bar.h"
#include "ui/timer.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/player_input.h"

namespace {

// A form that records the system commands it receives (a menu opened by Alt comes as one).
class TTestForm : public TForm {
public:
    explicit TTestForm(int width = 360, int height = 300)
        : TForm(TFormParams{"TarnwickTestForm", "ui test", width, height}) {}
    int SysCommands = 0;
    int SysChars = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) ++SysCommands;
        if (msg == WM_SYSCHAR) ++SysChars;
        return TForm::WndProc(msg, wParam, lParam);
    }
};

class UiLayer : public testing::Test {
protected:
    static void SetUpTestSuite() { Application.Initialize(); }
    void ShowForm(TForm& form) {
        form.Show();
        PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }, 2000);
        PumpFor(50);
    }
};

} // namespace

TEST_F(UiLayer, ComboBoxRaisesOnChangeOnlyWhenThePlayerChooses) {
    TTestForm form;
    TComboBox combo(&form, 10, 10, 10, 150, 20);
    for (const char* item : {"猎人", "法师", "术士"}) combo.Add(item);
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.SetItemIndex(2);
    ShowForm(form);
    combo.SetFocus();
    EXPECT_EQ(changes, 0) << "selected in code";
    EXPECT_EQ(combo.Text(), "术士");

    PressKeys({}, VK_UP);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.Text(), "法师");
    combo.SetItemIndex(-1);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(changes, 1);
}

TEST_F(UiLayer, EditKeyEventsCarryTheKeyInAndOut) {
    TTestForm form;
    TEdit edit(&form, 10, 10, 10, 200);
    std::vector<std::string> downs;
    int ups = 0;
    bool consume = true;
    edit.OnKeyDown = [&](TWinControl& sender, uint16_t& key, TShift shift) {
        EXPECT_EQ(&sender, &edit);
        downs.push_back(std::to_string(key) + (shift.Ctrl ? "C" : "") + (shift.Alt ? "A" : "") +
                        (shift.Shift ? "S" : ""));
        if (consume) key = 0;
    };
    edit.OnKeyUp = [&](TWinControl&, uint16_t& key, TShift) {
        ++ups;
        key = 0;
    };
    ShowForm(form);
    edit.SetFocus();

    PressKeys({}, 'Q');
    EXPECT_EQ(edit.Text(), "") << "a consumed key makes no character";
    PressKeys({VK_MENU}, 'Q');
    PressKeys({VK_CONTROL, VK_SHIFT}, VK_F5);
    EXPECT_EQ(form.SysCommands, 0) << "Alt+Q reached no menu";
    EXPECT_EQ(form.SysChars, 0) << "Alt+Q made no system character (which beeps)";
    const std::vector<std::string> expected = {"81", "18A", "81A", "17C", "16CS", "116CS"};
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(ups, 6);

    consume = false;
    edit.OnKeyUp = nullptr;
    PressKeys({}, 'Q');
    EXPECT_EQ(edit.Text(), "q") << "a key left as it came goes on to the edit";
}

TEST_F(UiLayer, WheelEventsComeWithScreenPointAndHandled) {
    TTestForm form;
    TScrollBox box(&form, 10, 10, 10, 200, 100);
    std::vector<std::unique_ptr<TEdit>> rows;
    for (int i = 0; i < 20; ++i) rows.push_back(std::make_unique<TEdit>(&box, 100 + i, 10, 12 + 24 * i, 120));
    bool handle = true;
    std::vector<std::string> turns;
    POINT seen{};
    form.OnMouseWheelUp = [&](TShift, POINT p, bool& handled) {
        turns.push_back("up");
        seen = p;
        handled = handle;
    };
    form.OnMouseWheelDown = [&](TShift, POINT, bool& handled) {
        turns.push_back("down");
        handled = handle;
    };
    ShowForm(form);
    rows[0]->SetFocus();
    const POINT over = WindowCentre(rows[0]->Handle());

    WheelAt(over, false);
    WheelAt(over, true);
    EXPECT_EQ(turns, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(seen.x, over.x);
    EXPECT_EQ(seen.y, over.y);
    EXPECT_EQ(box.ScrollPos(), 0) << "a handled turn goes no further";

    handle = false;
    WheelAt(over, false);
    EXPECT_GT(box.ScrollPos(), 0) << "an unhandled turn scrolls the box";
    EXPECT_EQ(rows[0]->Top(), 12) << "positions stay in the scrolled area";
}

TEST_F(UiLayer, ScrollBoxFollowsItsRowsAndTheFocus) {
    TTestForm form;
    TScrollBox box(&form, 10, 10, 10, 200, 100);
    std::vector<std::unique_ptr<TCheckBox>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(
            std::make_unique<TCheckBox>(&box, 100 + i, 16, 12 + 24 * i, "技能" + std::to_string(i) + ":"));
    EXPECT_EQ(rows[9]->Width(), 97);
    EXPECT_EQ(rows[9]->Height(), 17);
    EXPECT_EQ(box.RangeHeight(), 12 + 24 * 9 + 17);
    ShowForm(form);
    rows[9]->SetFocus();
    PumpFor(30);
    EXPECT_EQ(box.ScrollPos(), box.RangeHeight() - 100) << "the focused row is scrolled into view";
    RECT r{};
    GetWindowRect(rows[9]->Handle(), &r);
    RECT boxRect{};
    GetWindowRect(box.Handle(), &boxRect);
    EXPECT_LE(r.bottom, boxRect.bottom);

    // Rows made at run time and deleted again: the range closes up and the position follows.
    rows.resize(2);
    EXPECT_EQ(box.RangeHeight(), 12 + 24 + 17);
    EXPECT_EQ(box.ScrollPos(), 0);
    rows[1]->SetChecked(true);
    EXPECT_TRUE(rows[1]->Checked());
    ClickWindow(rows[1]->Handle());
    EXPECT_FALSE(rows[1]->Checked()) << "the player's click toggles the box";
}

TEST_F(UiLayer, TabSheetsHideShowAndTakeAnUncheckedIndex) {
    TTestForm form;
    TPageControl pages(&form, 10, 8, 8, 300, 200);
    for (const char* caption : {"天赋一", "天赋二", "天赋三"}) pages.AddSheet(0, caption);
    int changes = 0;
    pages.OnChange = [&] { ++changes; };
    ShowForm(form);
    auto selectedTab = [&] { return static_cast<int>(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0)); };
    auto tabCount = [&] { return static_cast<int>(SendMessageA(pages.Handle(), TCM_GETITEMCOUNT, 0, 0)); };
    EXPECT_EQ(pages.ActivePageIndex(), 0);

    // The player clicks the third tab.
    RECT tab{};
    SendMessageA(pages.Handle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
    ClickClient(pages.Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pages.ActivePageIndex(), 2);
    EXPECT_TRUE(pages.Page(2).Visible());
    EXPECT_FALSE(pages.Page(0).Visible());

    // Set in code: no change handler, no range test.
    for (int index : {1, -1, 3, 7}) {
        pages.SetActivePageIndex(index);
        const bool inRange = index >= 0 && index < 3;
        EXPECT_EQ(pages.ActivePageIndex(), inRange ? index : -1) << index;
        EXPECT_EQ(pages.ActivePage() != nullptr, inRange) << index;
        EXPECT_EQ(selectedTab(), inRange ? index : -1) << index;
    }
    EXPECT_EQ(changes, 1);

    // Hiding the active tab: the tab that then stands at its place, else the last visible one.
    struct {
        int active;
        int hide;
        int expected;
    } cases[] = {{1, 1, 2}, {2, 2, 1}, {0, 0, 1}, {0, 2, 0}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) pages.Page(i).SetTabVisible(true);
        pages.SetActivePageIndex(c.active);
        pages.Page(c.hide).SetTabVisible(false);
        EXPECT_EQ(tabCount(), 2);
        EXPECT_EQ(pages.ActivePageIndex(), c.expected) << c.active << " hide " << c.hide;
        EXPECT_TRUE(pages.Page(c.expected).Visible());
    }
    // A hidden sheet made active: the sheet is active, no tab is shown as selected.
    pages.Page(2).SetTabVisible(false);
    pages.Page(1).SetTabVisible(true);
    pages.SetActivePageIndex(2);
    EXPECT_EQ(pages.ActivePage(), &pages.Page(2));
    EXPECT_EQ(selectedTab(), -1);
    pages.Page(1).SetCaption("冰霜");
    char text[32] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(pages.Handle(), TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "冰霜");
    EXPECT_EQ(changes, 1);
}

TEST_F(UiLayer, AnchorsFollowTheEdgesTheyName) {
    TTestForm form(300, 200);
    TPanel topRow(&form, 1, 8, 8, 280, 30, TBevel::LoweredInner);
    topRow.SetAnchors(akLeft | akTop | akRight);
    TButton corner(&form, 2, 210, 160, 80, 25, "保存设置");
    corner.SetAnchors(akRight | akBottom);
    TGroupBox all(&form, 3, 8, 50, 280, 100, "游戏里技能对应的按键");
    all.SetAnchors(akAll);
    TLabel fixed(&form, 4, 10, 170, "职业：");
    ShowForm(form);
    const int fixedWidth = fixed.Width(), fixedHeight = fixed.Height();
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    SetWindowPos(form.Handle(), nullptr, 0, 0, window.right - window.left + 40,
                 window.bottom - window.top + 60, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(30);
    struct {
        TWinControl* control;
        int left, top, width, height;
    } expected[] = {{&topRow, 8, 8, 320, 30},
                    {&corner, 250, 220, 80, 25},
                    {&all, 8, 50, 320, 160},
                    {&fixed, 10, 170, fixedWidth, fixedHeight}};
    for (const auto& e : expected) {
        EXPECT_EQ(e.control->Left(), e.left) << e.control->Text();
        EXPECT_EQ(e.control->Top(), e.top) << e.control->Text();
        EXPECT_EQ(e.control->Width(), e.width) << e.control->Text();
        EXPECT_EQ(e.control->Height(), e.height) << e.control->Text();
    }
}

TEST_F(UiLayer, FontsStatusBarTimerMemoAndRichEdit) {
    TTestForm form(400, 300);
    LOGFONTA font{};
    GetObjectA(form.Font(), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "宋体");
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);

    TStatusBar bar(&form, 5);
    bar.SetPanels({90, 100, 100, 50});
    bar.SetPanelText(1, "死亡骑士");
    bar.SetSimpleText("刷新完成");
    char text[64] = {};
    SendMessageA(bar.Handle(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "死亡骑士");
    EXPECT_EQ(SendMessageA(bar.Handle(), SB_GETPARTS, 0, 0), 4);
    EXPECT_FALSE(SendMessageA(bar.Handle(), SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(bar.SimpleText(), "刷新完成");

    TMemo memo(&form, 6, 0, 0, 300, 100, true, -15);
    memo.Add("第一行");
    memo.Add("second");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"第一行", "second"}));
    memo.Clear();
    EXPECT_TRUE(memo.Lines().empty());

    TTempDir dir;
    WriteFileBytes(dir.File("notes.rtf"),
                   "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
                   "\\f0\\fs18 Notes \\'b8\\'fc\\'d0\\'c2\\par}");
    TRichEdit rich(&form, 7, 0, 120, 300, 100);
    EXPECT_TRUE(rich.LoadFromFile(dir.File("notes.rtf")));
    EXPECT_NE(rich.PlainText().find("Notes 更新"), std::string::npos) << rich.PlainText();
    EXPECT_FALSE(rich.LoadFromFile(dir.File("missing.rtf")));
    EXPECT_NE(rich.PlainText().find("Notes"), std::string::npos) << "a missing file leaves the text";

    TTimer timer(20);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return !timer.Enabled(); }));
    PumpFor(80);
    EXPECT_EQ(ticks, 3);
}

TEST_F(UiLayer, AnExceptionFromAHandlerEndsInTheStandardBoxAndTheLoopGoesOn) {
    TTestForm form;
    TButton button(&form, 10, 20, 20, 100, 25, "循环说明");
    int clicks = 0;
    button.OnClick = [&] {
        if (++clicks == 1) throw std::runtime_error("找不到文件");
        PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    };
    Application.SetTitle("Pellmark");
    Application.SetMainForm(&form);
    std::string boxText, boxCaption;
    const POINT buttonAt = [&] {
        form.Show();
        return WindowCentre(button.Handle());
    }();
    std::thread player([&] {
        Sleep(300);
        ClickAtNoPump(buttonAt);
        if (HWND box = WaitForProcessDialog(GetCurrentProcessId(), 5000)) {
            boxText = DialogStaticTexts(box);
            char caption[64] = {};
            GetWindowTextA(box, caption, sizeof caption);
            boxCaption = caption;
            PressDialogButton(box, IDOK);
        }
        Sleep(300);
        ClickAtNoPump(buttonAt);
    });
    Application.Run();
    player.join();
    Application.SetMainForm(nullptr);
    EXPECT_EQ(clicks, 2) << "the loop went on after the box";
    EXPECT_NE(boxText.find("找不到文件."), std::string::npos) << boxText;
    EXPECT_EQ(boxCaption, "Pellmark");
}

namespace {

std::vector<std::string> g_EndedForms;

// A form that notes its end in g_EndedForms under its caption.
class TEndingForm : public TForm {
public:
    TEndingForm() : TForm(TFormParams{"TarnwickEndingForm", "form " + std::to_string(++s_nMade), 120, 80}) {}
    ~TEndingForm() override { g_EndedForms.push_back(Text()); }

private:
    static int s_nMade;
};

int TEndingForm::s_nMade = 0;

} // namespace

// The program ends its forms with DestroyForms, the last made first; the application object's
// own end (a global's, when the other files' globals may be gone) ends none.
TEST_F(UiLayer, FormsEndWithDestroyFormsAndNotWithTheApplicationObject) {
    g_EndedForms.clear();
    TEndingForm* first = nullptr;
    TEndingForm* second = nullptr;
    {
        TApplication application;
        application.CreateForm(first);
        application.CreateForm(second);
        EXPECT_EQ(application.MainForm(), first);
        application.DestroyForms();
        EXPECT_EQ(g_EndedForms, (std::vector<std::string>{"form 2", "form 1"}));
    }
    g_EndedForms.clear();
    TEndingForm* left = nullptr;
    {
        TApplication application;
        application.CreateForm(left);
    }
    EXPECT_TRUE(g_EndedForms.empty());
    EXPECT_TRUE(IsWindow(left->Handle()));
    delete left;
    EXPECT_EQ(g_EndedForms, (std::vector<std::string>{"form 3"}));
}
