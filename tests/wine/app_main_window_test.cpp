// Pellmark's main window in this process, over class-data blocks filled from the sample class
// data and a program folder with KEYSET.INI and a copy of Pindle.dll, driven as a player drives
// it: keys with their scan codes, clicks and wheel turns. Also its two small windows and links,
// the add-on copy at each show, the game-folder picker, a save whose write-back fails, and a
// screenshot of the window with a class and cycle chosen (build/win32/screenshots/).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_dir.h"
#include "app/forms/corvane_macro.h"
#include "app/forms/form_ids.h"
#include "app/forms/small_forms.h"
#include "shared/class_table.h"
#include "shared/file_age.h"
#include "support/fixture_path.h"
#include "support/temp_dir.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/main_window_host.h"
#include "wine/support/pindle_host.h"
#include "wine/support/player_input.h"
#include "wine/support/png_file.h"

namespace {

const std::string kSeedKeyset = "[MAIN]\r\nWowPath=\r\nLastEmployment=0\r\nLastTalent=0\r\n\r\n"
                                "[猎人]\r\n野兽单体循环=Q\r\n\r\n";

BOOL CALLBACK CollectVisibleWindow(HWND hwnd, LPARAM windows) {
    if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

class MainWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { Application.Initialize(); }

    void TearDown() override { m_Host.reset(); }

    // Makes the three windows as start-up does, shows the main window and waits for the end of
    // the deferred start.
    // pindle: the file that the program folder gets as Pindle.dll (see TMainWindowHost).
    void Open(const std::string& keyset, const char* pindle = "Pindle.dll") {
        m_Host.reset(); // one set of windows at a time
        m_Host = std::make_unique<TMainWindowHost>("pm-main-", keyset, pindle);
        fm = &m_Host->Form();
        fm->OpenUrl = [this](const std::string& url) { urls.push_back(url); };
        ASSERT_TRUE(m_Host->Start());
        PumpUntil([&] { return GetForegroundWindow() == fm->Handle(); }, 2000);
        PumpFor(50);
    }
    std::string Keyset() const { return ReadFileBytes(Dir() + "KEYSET.INI"); }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : fm->SpellKeys)
            if (!row.SpellName.empty()) rows.push_back(row.SpellName);
        return rows;
    }
    std::string RowKey(int k) const { return fm->SpellKeys[k].edtKey->Text(); }
    void ChooseByKey(TComboBox& list, BYTE key) {
        list.SetFocus();
        PressKeys({}, key);
    }
    void ClickTab(int position) {
        RECT tab{};
        SendMessageA(fm->pgTianFu.Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(&tab));
        ClickClient(fm->pgTianFu.Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    }
    // Clicks a button whose handler shows a modal window of this process (the GUI thread then
    // waits in the window's own loop); a helper thread waits up to 5 s for the window (find) and
    // answers it. Whatever window of this thread the click left open is closed then, so that a
    // window that never came, or an answer that did not close it, fails the test instead of
    // hanging it.
    struct TModalAnswer {
        bool Came = false;   // find gave a window
        bool Closed = false; // the answer closed it (within 3 s)
    };
    TModalAnswer ClickIntoModal(HWND button, const std::function<HWND()>& find,
                                const std::function<void(HWND)>& answer) {
        const std::vector<HWND> before = VisibleThreadWindows();
        TModalAnswer result;
        std::atomic<bool> done{false};
        std::thread helper([&] {
            HWND window = nullptr;
            for (int i = 0; i < 250 && !window; ++i) {
                window = find();
                if (!window) Sleep(20);
            }
            if (window) {
                result.Came = true;
                answer(window);
                for (int i = 0; i < 150 && IsWindowVisible(window); ++i) Sleep(20);
                result.Closed = !IsWindowVisible(window);
            }
            for (HWND left : VisibleThreadWindows())
                if (std::find(before.begin(), before.end(), left) == before.end())
                    PostMessageA(left, WM_CLOSE, 0, 0);
            done = true;
        });
        ClickWindow(button, 0);
        PumpUntil([&] { return done.load(); }, 15000);
        helper.join();
        SetForegroundWindow(fm->Handle());
        PumpFor(100);
        return result;
    }
    // The same for a dialog of class "#32770" (message box, folder picker).
    TModalAnswer ClickIntoDialog(HWND button, const std::function<void(HWND)>& answer) {
        return ClickIntoModal(
            button, [] { return FindProcessWindow(GetCurrentProcessId(), "#32770"); }, answer);
    }
    // The visible top-level windows of the GUI thread (this test's thread).
    std::vector<HWND> VisibleThreadWindows() const {
        std::vector<HWND> windows;
        EnumThreadWindows(m_dwGuiThread, CollectVisibleWindow, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }
    // The window as painted now, into build/win32/screenshots/.
    static bool Screenshot(HWND hwnd, const std::string& name) {
        CreateDirectoryA((ExeDir() + "..\\screenshots").c_str(), nullptr);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(200);
        return SaveWindowPng(hwnd, ExeDir() + "..\\screenshots\\" + name);
    }
    std::string Dir() const { return m_Host->Folder().Dir(); }
    void WriteKeyset(const std::string& keyset) const { m_Host->Folder().WriteKeyset(keyset); }
    std::vector<std::string> Items(const TComboBox& list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
        return items;
    }

    TfmCorvaneMacro* fm = nullptr;
    std::vector<std::string> urls;

private:
    std::unique_ptr<TMainWindowHost> m_Host;
    const DWORD m_dwGuiThread = GetCurrentThreadId();
};

std::string WithWowPath(const std::string& wowPath) {
    std::string keyset = kSeedKeyset;
    return keyset.replace(keyset.find("WowPath=") + 8, 0, wowPath);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// 2024-05-10 12:30 and the given seconds, local time, as the file time that gives that age.
FILETIME AtSecond(int second) {
    SYSTEMTIME local{};
    local.wYear = 2024;
    local.wMonth = 5;
    local.wDay = 10;
    local.wHour = 12;
    local.wMinute = 30;
    local.wSecond = static_cast<WORD>(second);
    FILETIME localTime{}, utc{};
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &utc);
    return utc;
}

bool SetLastWrite(const std::string& path, const FILETIME& time) {
    const TUniqueHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && SetFileTime(file.Get(), nullptr, nullptr, &time);
}

uint64_t LastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

const char* const kAddonFiles[] = {"Bramweld.lua", "Bramweld.toc"};
constexpr int kNoFile = -1;

} // namespace

TEST_F(MainWindow, DeferredStartFillsTheChoiceFromClassDataAndKeyset) {
    Open(kSeedKeyset);
    EXPECT_EQ(GetDlgItem(fm->Handle(), IDC_TALENT_PAGES), fm->pgTianFu.Handle());
    EXPECT_EQ(Items(fm->cbZhiYeList),
              (std::vector<std::string>{"猎人", "法师", "潜行者", "战士", "术士", "德鲁伊", "圣骑士",
                                        "死亡骑士", "牧师", "萨满"}));
    EXPECT_EQ(fm->cbZhiYeList.Text(), "猎人");
    EXPECT_EQ(fm->pgTianFu.ActivePageIndex(), 0);
    EXPECT_EQ(fm->tsTianFu2.Caption(), "射击");
    EXPECT_EQ(Items(fm->cbCycleDefine), (std::vector<std::string>{"野兽单体循环", "野兽群体循环"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"猎人印记", "狂野怒火", "杀戮命令", "毒蛇钉刺", "稳固射击"}));
    EXPECT_EQ(fm->SpellKeys[4].cbSpell->Text(), "稳固射击:");
    EXPECT_EQ(fm->SpellKeys[4].edtKey->Top(), 4 * 24 + 12);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Q");
    EXPECT_TRUE(fm->SpellKeys[0].cbSpell->Checked()) << "a skill without a switch is on";
    EXPECT_FALSE(fm->cbFocusCast.Enabled());
    EXPECT_EQ(fm->StatusBar.PanelText(1), "死亡骑士");
    EXPECT_EQ(fm->StatusBar.PanelText(2), "") << "an engine that works says nothing";
    EXPECT_EQ(fm->StatusBar.PanelText(3), "");
    EXPECT_EQ(fm->StatusBar.SimpleText(), "刷新完成");
    EXPECT_EQ(fm->ActiveControl(), &fm->cbZhiYeList);

    EXPECT_TRUE(Screenshot(fm->Handle(), "main_window.png"));
}

TEST_F(MainWindow, PlayerSetsKeysSavesSwitchesCycleAndCloses) {
    Open(kSeedKeyset);
    // Another class and back, another tab and back, another cycle and back: each by the player.
    ChooseByKey(fm->cbZhiYeList, VK_DOWN);
    EXPECT_EQ(fm->strZhiYe, "法师");
    EXPECT_EQ(fm->tsTianFu1.Caption(), "奥术");
    ChooseByKey(fm->cbZhiYeList, VK_UP);
    ClickTab(1);
    EXPECT_EQ(fm->strTianFu, "射击");
    EXPECT_EQ(fm->cbCycleDefine.Text(), "瞄准流循环");
    ClickTab(0);
    ChooseByKey(fm->cbCycleDefine, VK_DOWN);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"误导", "多重射击", "毒蛇钉刺", "杀戮命令", "稳固射击"}));
    EXPECT_TRUE(fm->cbFocusCast.Enabled());
    ChooseByKey(fm->cbCycleDefine, VK_UP);
    EXPECT_EQ(fm->strCycle, "野兽单体循环");

    // Keys by pressing them.
    ClickWindow(fm->edtCorvaneKey.Handle());
    PressKeys({VK_CONTROL}, VK_F5);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "F5") << "a Corvane key carries no modifier words";
    PressKeys({}, VK_SHIFT);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "F5");
    ClickWindow(fm->SpellKeys[0].edtKey->Handle());
    PressKeys({VK_CONTROL, VK_MENU}, '1');
    EXPECT_EQ(RowKey(0), "CTRL + ALT + 1");
    ClickWindow(fm->SpellKeys[1].edtKey->Handle());
    PressKeys({VK_SHIFT}, VK_SPACE);
    EXPECT_EQ(RowKey(1), "SHIFT + SPACE");
    PressKeys({}, VK_TAB);
    EXPECT_EQ(RowKey(1), "TAB") << "Tab is a key here, not the next control";
    EXPECT_TRUE(fm->SpellKeys[1].edtKey->Focused());
    PressKeys({}, VK_BACK);
    EXPECT_EQ(RowKey(1), "DEL");
    ClickWindow(fm->SpellKeys[1].cbSpell->Handle());
    EXPECT_FALSE(fm->SpellKeys[1].cbSpell->Checked());

    // The wheel over the focused Corvane key edit, and its latch.
    ClickWindow(fm->edtCorvaneKey.Handle());
    const POINT over = WindowCentre(fm->edtCorvaneKey.Handle());
    WheelAt(over, true);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Mouse Wheel Up");
    PressKeys({}, 'Q');
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Mouse Wheel Up") << "the latch ignores the next key-down";
    PressKeys({}, 'Q');
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Q");
    WheelAt(WindowCentre(fm->GroupBox1.Handle()), true);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Q") << "the pointer elsewhere: the turn is swallowed";
    WheelAt(over, false);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Mouse Wheel Down");

    ClickWindow(fm->BitBtn2.Handle(), 300);
    const std::string saved =
        kSeedKeyset.substr(0, kSeedKeyset.find("[猎人]")) +
        "[猎人]\r\n野兽单体循环=Mouse Wheel Down\r\n\r\n"
        "[猎人-野兽单体循环]\r\nFocusCast=0\r\n猎人印记=1\r\n狂野怒火=0\r\n杀戮命令=1\r\n"
        "毒蛇钉刺=1\r\n稳固射击=1\r\n\r\n"
        "[猎人-野兽控制]\r\n猎人印记=CTRL + ALT + 1\r\n狂野怒火=DEL\r\n杀戮命令=\r\n"
        "毒蛇钉刺=\r\n稳固射击=\r\n\r\n";
    EXPECT_EQ(Keyset(), saved);
    EXPECT_EQ(fm->StatusBar.SimpleText(), "刷新完成") << "the engine reloaded";

    // An unsaved key is dropped by a cycle switch and back.
    ClickWindow(fm->SpellKeys[0].edtKey->Handle());
    PressKeys({}, 'Q'); // re-arms the capture after the wheel
    PressKeys({}, VK_F3);
    EXPECT_EQ(RowKey(0), "F3");
    ChooseByKey(fm->cbCycleDefine, VK_DOWN);
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "");
    EXPECT_EQ(RowKey(2), "") << "毒蛇钉刺's key of the tree, saved empty";
    ChooseByKey(fm->cbCycleDefine, VK_UP);
    EXPECT_EQ(RowKey(0), "CTRL + ALT + 1");
    EXPECT_FALSE(fm->SpellKeys[1].cbSpell->Checked());
    EXPECT_EQ(fm->edtCorvaneKey.Text(), "Mouse Wheel Down");

    // Close: only the class position and the tab are written.
    ChooseByKey(fm->cbZhiYeList, VK_DOWN);
    ClickTab(1);
    PostMessageA(fm->Handle(), WM_CLOSE, 0, 0);
    PumpFor(200);
    std::string closed = saved;
    closed.replace(closed.find("LastEmployment=0"), 16, "LastEmployment=1");
    closed.replace(closed.find("LastTalent=0"), 12, "LastTalent=1");
    EXPECT_EQ(Keyset(), closed);
    EXPECT_FALSE(fm->Visible());
}

TEST_F(MainWindow, SmallWindowsAndLinks) {
    Open(kSeedKeyset);
    WriteFileBytes(g_strAppDir + "Readme.rtf", "{\\rtf1\\ansi\\ansicpg936 v4.3 \\'b8\\'fc\\'d0\\'c2\\par}");
    std::string shown;
    const TModalAnswer readme = ClickIntoModal(
        fm->Label7.Handle(),
        [] {
            const HWND window = FindWindowA(CLASS_FM_README, "版本更新说明");
            return window && IsWindowVisible(window) ? window : nullptr;
        },
        [&](HWND window) {
            Sleep(200);
            char text[128] = {};
            GetWindowTextA(GetDlgItem(window, IDC_README_TEXT), text, sizeof text);
            shown = text;
            ClickAtNoPump(WindowCentre(GetDlgItem(window, IDC_CLOSE)));
        });
    ASSERT_TRUE(readme.Came) << "the read-me window never showed";
    EXPECT_TRUE(readme.Closed) << "关闭 did not close it";
    EXPECT_NE(shown.find("v4.3 更新"), std::string::npos) << shown;
    EXPECT_FALSE(fmReadme->Visible());
    EXPECT_TRUE(fm->Enabled()) << "the main window is enabled again";

    ClickWindow(fm->BitBtn3.Handle());
    EXPECT_TRUE(fmCycleDesc->Visible());
    EXPECT_EQ(
        fmCycleDesc->Memo.Lines(),
        (std::vector<std::string>{"野兽控制的单体输出循环。", "保持猎人印记和毒蛇钉刺，狂野怒火好了就用。"}));
    ClickWindow(fmCycleDesc->BitBtn1.Handle());
    EXPECT_FALSE(fmCycleDesc->Visible());

    SetForegroundWindow(fm->Handle());
    PumpFor(50);
    ClickWindow(fm->Label4.Handle());
    ClickWindow(fm->Label5.Handle());
    EXPECT_EQ(urls, (std::vector<std::string>{"http://www.tarnwick.net",
                                              "http://www.tarnwick.net/TxtPage.aspx?i=2"}));
}

struct TFindToolTip {
    HWND form, found;
};

BOOL CALLBACK FindToolTipProc(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<TFindToolTip*>(param);
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) != 0 || GetWindow(hwnd, GW_OWNER) != find->form) return TRUE;
    find->found = hwnd;
    return FALSE;
}

// The tool tip window of a form of this thread; null when it has none.
HWND FormToolTip(HWND form) {
    TFindToolTip find{form, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindToolTipProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The text of the tool tip shown now; "" when none shows.
std::string ShownHint(HWND tip) {
    if (!IsWindowVisible(tip)) return "";
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    if (!SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&info))) return "";
    char text[512] = {};
    info.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

// Hints where a player points: over a control that has one; over the spell rows, which fill
// GroupBox1's inside, the group's; over the disabled focus-cast box its own; none elsewhere.
TEST_F(MainWindow, HintsShowWhereThePlayerPoints) {
    Open(kSeedKeyset);
    ASSERT_FALSE(fm->cbFocusCast.Enabled());
    const HWND tip = FormToolTip(fm->Handle());
    ASSERT_NE(tip, nullptr);
    const std::string group = "这里的按键必须对应于游戏里的技能按键";
    RECT rows{};
    GetWindowRect(fm->sbKeysDefine.Handle(), &rows);
    RECT frame{};
    GetWindowRect(fm->GroupBox1.Handle(), &frame);
    const POINT nowhere = WindowCentre(fm->BitBtn2.Handle()); // a button without a hint
    const struct {
        const char* what;
        POINT at;
        std::string hint;
    } cases[] = {
        {"the Corvane key edit", WindowCentre(fm->edtCorvaneKey.Handle()),
         "只需要按这个键，游戏里的角色就会按循环设定施放技能"},
        {"the spell rows' scroll box, beside the rows", POINT{rows.right - 20, rows.top + 20}, group},
        {"a row's key edit", WindowCentre(fm->SpellKeys[1].edtKey->Handle()), group},
        {"a row's check box", WindowCentre(fm->SpellKeys[2].cbSpell->Handle()), group},
        {"the group box's frame", POINT{frame.left + 2, (frame.top + frame.bottom) / 2}, group},
        {"the disabled focus-cast box", WindowCentre(fm->cbFocusCast.Handle()),
         "治疗职业专用，在治疗的同时可以对怪做打断等操作"},
        {"the class list", WindowCentre(fm->cbZhiYeList.Handle()), "魔兽世界游戏角色的职业"},
        {"the save button", nowhere, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveMouseTo(nowhere);
        ASSERT_TRUE(PumpUntil([&] { return ShownHint(tip).empty(); }, 3000)) << ShownHint(tip);
        MoveMouseTo(c.at);
        if (c.hint.empty()) {
            PumpFor(1500);
            EXPECT_EQ(ShownHint(tip), "");
        } else {
            EXPECT_TRUE(PumpUntil([&] { return !ShownHint(tip).empty(); }, 3000));
            EXPECT_EQ(ShownHint(tip), c.hint);
        }
    }
    const struct {
        HWND over;
        const char* file;
    } shots[] = {{fm->SpellKeys[1].edtKey->Handle(), "main_window_hint_rows.png"},
                 {fm->cbFocusCast.Handle(), "main_window_hint_focus_cast.png"}};
    for (const auto& shot : shots) {
        MoveMouseTo(nowhere);
        PumpUntil([&] { return ShownHint(tip).empty(); }, 3000);
        MoveMouseTo(WindowCentre(shot.over));
        PumpUntil([&] { return !ShownHint(tip).empty(); }, 3000);
        EXPECT_TRUE(Screenshot(fm->Handle(), shot.file));
    }
}

// An engine that cannot be loaded, or whose hooks are not set, is said in panel 2, and the
// window works all the same: a cycle chosen and saved.
TEST_F(MainWindow, AnEngineThatIsMissingOrFailedIsSaidAndTheWindowWorks) {
    const struct {
        const char* what;
        const char* pindle;
        const char* simpleText;
        const char* fault;
    } cases[] = {
        {"no Pindle.dll", nullptr, "正在刷新数据...", "引擎装载失败"},
        // the hook installation skips missing exports and so ends with "刷新完成"
        {"a library without the exports", "pindle_hollow.dll", "刷新完成", "引擎装载失败"},
        {"hooks that are not set", "pindle_failing.dll", "刷新完成", "钩子设置失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(kSeedKeyset, c.pindle);
        EXPECT_EQ(fm->StatusBar.PanelText(0), "完成装载");
        EXPECT_EQ(fm->StatusBar.PanelText(1), "死亡骑士");
        EXPECT_EQ(fm->StatusBar.PanelText(2), c.fault);
        EXPECT_EQ(fm->StatusBar.SimpleText(), c.simpleText);
        EXPECT_EQ(FindProcessWindow(GetCurrentProcessId(), "#32770"), nullptr) << "no message box";
        if (!c.pindle) {
            EXPECT_TRUE(Screenshot(fm->Handle(), "main_window_without_engine.png"));
        }
        ChooseByKey(fm->cbCycleDefine, VK_DOWN);
        EXPECT_EQ(fm->strCycle, "野兽群体循环");
        ClickWindow(fm->BitBtn2.Handle(), 200);
        EXPECT_NE(Keyset().find("[猎人-野兽群体循环]"), std::string::npos) << "saved";
        PumpFor(100);
        EXPECT_EQ(fm->StatusBar.PanelText(2), c.fault) << "said again after the save's reload";
    }
}

// Each show copies the add-on files into the game folder by their ages: a table of source and
// target ages (seconds after 12:30, kNoFile: no file), each case in a game folder of its own.
TEST_F(MainWindow, EachShowCopiesTheAddonFilesThatAreNewerByMoreThanOneUnit) {
    Open(kSeedKeyset);
    const struct {
        const char* what;
        int source, target;
        bool copied;
    } cases[] = {
        {"missing target", 10, kNoFile, true},
        {"equal age", 10, 10, false},
        {"two seconds newer, difference 1", 12, 10, false},
        {"four seconds newer, difference 2", 14, 10, true},
        {"older source", 10, 14, false},
        {"missing source", kNoFile, 10, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fm->Hide();
        const std::string game = Dir() + "Game" + std::to_string(++n);
        const std::string addon = game + "\\Interface\\AddOns\\Bramweld\\";
        ASSERT_TRUE(CreateDirectoryA(game.c_str(), nullptr));
        if (c.target != kNoFile) {
            for (const char* folder : {"\\Interface", "\\Interface\\AddOns", "\\Interface\\AddOns\\Bramweld"})
                ASSERT_TRUE(CreateDirectoryA((game + folder).c_str(), nullptr));
        }
        for (const char* name : kAddonFiles) {
            const std::string source = Dir() + name;
            DeleteFileA(source.c_str());
            if (c.source != kNoFile) {
                ASSERT_TRUE(
                    CopyFileA(FixturePath(std::string("addon/") + name).c_str(), source.c_str(), FALSE));
                ASSERT_TRUE(SetLastWrite(source, AtSecond(c.source)));
            }
            if (c.target != kNoFile) {
                WriteFileBytes(addon + name, std::string("old ") + name);
                ASSERT_TRUE(SetLastWrite(addon + name, AtSecond(c.target)));
            }
        }
        if (c.source != kNoFile && c.target != kNoFile) {
            ASSERT_EQ(FileAge(Dir() + kAddonFiles[0]) - FileAge(addon + kAddonFiles[0]),
                      (c.source - c.target) / 2);
        }
        WriteKeyset(WithWowPath(game));
        fm->Show();
        PumpFor(50);

        EXPECT_EQ(fm->edtGamePath.Text(), game);
        EXPECT_TRUE(IsFolder(addon)) << "the add-on folder is made in any case";
        for (const char* name : kAddonFiles) {
            const std::string target = addon + name;
            if (c.copied) {
                EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(FixturePath(std::string("addon/") + name)))
                    << name;
                EXPECT_EQ(LastWrite(target), LastWrite(Dir() + name)) << name << ": the copy keeps the time";
            } else if (c.target != kNoFile) {
                EXPECT_EQ(ReadFileBytes(target), std::string("old ") + name) << name;
                const FILETIME kept = AtSecond(c.target);
                EXPECT_EQ(LastWrite(target), (uint64_t{kept.dwHighDateTime} << 32) | kept.dwLowDateTime)
                    << name;
            } else {
                EXPECT_FALSE(FileExists(target)) << name;
            }
        }
    }

    // No game folder: nothing is made, neither at the root of the drive nor beside the program.
    fm->Hide();
    for (const char* name : kAddonFiles)
        ASSERT_TRUE(
            CopyFileA(FixturePath(std::string("addon/") + name).c_str(), (Dir() + name).c_str(), FALSE));
    ASSERT_FALSE(IsFolder("\\Interface\\AddOns\\Bramweld"));
    ASSERT_FALSE(IsFolder("Interface"));
    WriteKeyset(kSeedKeyset);
    fm->Show();
    PumpFor(50);
    EXPECT_EQ(fm->edtGamePath.Text(), "");
    EXPECT_FALSE(IsFolder("\\Interface\\AddOns\\Bramweld"));
    EXPECT_FALSE(IsFolder("Interface"));
    EXPECT_FALSE(IsFolder(Dir() + "Interface"));
    EXPECT_EQ(Keyset(), kSeedKeyset) << "a show writes nothing";
}

// "设置": the picker, answered from a helper thread. Confirmed, the folder (even one without
// wow.exe) shows and is stored at once, and nothing is copied into it; cancelled, nothing changes.
TEST_F(MainWindow, GameFolderButtonStoresThePickedFolderAtOnce) {
    Open(kSeedKeyset);
    for (const char* name : kAddonFiles)
        ASSERT_TRUE(
            CopyFileA(FixturePath(std::string("addon/") + name).c_str(), (Dir() + name).c_str(), FALSE));
    const std::string noGame = Dir() + "NoGame", other = Dir() + "Other";
    ASSERT_TRUE(CreateDirectoryA(noGame.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    const struct {
        int button;
        std::string folder, stored;
    } steps[] = {{IDCANCEL, other, ""}, {IDOK, noGame, noGame}, {IDCANCEL, other, noGame}};
    // The cycle description stays open beside it: the picker disables it too.
    fmCycleDesc->Show();
    RECT desc{};
    GetWindowRect(fmCycleDesc->Handle(), &desc);
    SetWindowPos(fmCycleDesc->Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) - (desc.right - desc.left),
                 GetSystemMetrics(SM_CYSCREEN) - (desc.bottom - desc.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(fm->Handle());
    PumpFor(50);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.folder + (step.button == IDOK ? " confirmed" : " cancelled"));
        std::string texts;
        bool selected = false, mainEnabled = true, descEnabled = true;
        const TModalAnswer picker = ClickIntoDialog(fm->BitBtn1.Handle(), [&](HWND dialog) {
            mainEnabled = IsWindowEnabled(fm->Handle());
            descEnabled = IsWindowEnabled(fmCycleDesc->Handle());
            texts = DialogStaticTexts(dialog);
            selected = SelectFolderInPicker(dialog, step.folder);
            PressDialogButton(dialog, step.button);
        });
        ASSERT_TRUE(picker.Came);
        EXPECT_TRUE(picker.Closed);
        EXPECT_TRUE(selected);
        EXPECT_FALSE(mainEnabled);
        EXPECT_FALSE(descEnabled);
        EXPECT_TRUE(fm->Enabled() && fmCycleDesc->Enabled()) << "enabled again";
        EXPECT_NE(texts.find("请选择魔兽世界游戏目录"), std::string::npos) << texts;
        EXPECT_EQ(fm->edtGamePath.Text(), step.stored);
        EXPECT_EQ(Keyset(), WithWowPath(step.stored));
        EXPECT_FALSE(IsFolder(noGame + "\\Interface")) << "no add-on copy now";
    }
}

// A save whose write-back fails: the standard exception box, no engine reload, the earlier file
// byte for byte; the next save goes through. Two ways to fail: KEYSET.INI held open by another
// program that shares no delete, and the name of the temporary file taken by a folder.
TEST_F(MainWindow, AFailedWriteBackShowsTheBoxKeepsTheFileAndSkipsTheReload) {
    Open(kSeedKeyset);
    ClickWindow(fm->edtCorvaneKey.Handle());
    PressKeys({}, VK_F6);
    ASSERT_EQ(fm->edtCorvaneKey.Text(), "F6");
    const std::string keyset = Dir() + "KEYSET.INI", temp = keyset + ".tmp";
    for (const bool holdOpen : {true, false}) {
        SCOPED_TRACE(holdOpen ? "KEYSET.INI held open" : "a folder in the temporary file's place");
        TUniqueHandle held;
        if (holdOpen) {
            held.Reset(CreateFileA(keyset.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
        } else {
            ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
        }
        fm->StatusBar.SetSimpleText("-");
        std::string texts, caption(128, '\0');
        const TModalAnswer box = ClickIntoDialog(fm->BitBtn2.Handle(), [&](HWND dialog) {
            texts = DialogStaticTexts(dialog);
            caption.resize(static_cast<size_t>(GetWindowTextA(dialog, caption.data(), 128)));
            PressDialogButton(dialog, IDOK);
        });
        ASSERT_TRUE(box.Came);
        EXPECT_TRUE(box.Closed);
        held.Reset();
        RemoveDirectoryA(temp.c_str());
        EXPECT_NE(texts.find("KEYSET.INI"), std::string::npos) << texts;
        EXPECT_EQ(caption, Application.Title());
        EXPECT_EQ(Keyset(), kSeedKeyset);
        EXPECT_FALSE(FileExists(temp));
        EXPECT_EQ(fm->StatusBar.SimpleText(), "-") << "the engine was reloaded";
        EXPECT_TRUE(fm->Enabled());
    }
    ClickWindow(fm->BitBtn2.Handle(), 300);
    EXPECT_NE(Keyset().find("[猎人]\r\n野兽单体循环=F6\r\n"), std::string::npos);
    EXPECT_EQ(fm->StatusBar.SimpleText(), "刷新完成");
}
