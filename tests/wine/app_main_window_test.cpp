// Pellmark's main window in this process, over class-data blocks filled from the sample class
// data and a program folder with KEYSET.INI and a copy of Pindle.dll, driven as a player drives
// it: keys with their scan codes, clicks and wheel turns. Also its two small windows and links,
// and a screenshot of the window with a class and cycle chosen (build/win32/screenshots/).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_dir.h"
#include "app/forms/corvane_macro.h"
#include "app/forms/form_ids.h"
#include "app/forms/small_forms.h"
#include "player_input.h"
#include "png_file.h"
#include "shared/class_table.h"
#include "support/pindle_host.h"
#include "support/temp_dir.h"

namespace {

const std::string kSeedKeyset = "[MAIN]\r\nWowPath=\r\nLastEmployment=0\r\nLastTalent=0\r\n\r\n"
                                "[猎人]\r\n野兽单体循环=Q\r\n\r\n";

class MainWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { Application.Initialize(); }

    void SetUp() override {
        for (int i = 0; i < ZHIYE_COUNT; ++i)
            m_Blocks.push_back(std::make_unique<TClassDataBlock>(
                g_ClassCodes[i].BlockName, ReadClassDataFixture(g_ClassCodes[i].ItemName)));
    }
    void TearDown() override {
        Application.DestroyForms();
        ResetZhiYeIni();
    }

    // Makes the three windows as start-up does, shows the main window and waits for the end of
    // the deferred start.
    void Open(const std::string& keyset, bool withPindle = true) {
        m_Folder = std::make_unique<TProgramFolder>("pm-main-", keyset);
        if (!withPindle) DeleteFileA(m_Folder->PindleCopy().c_str());
        g_strAppDir = m_Folder->Dir();
        Application.CreateForm(fmCorvaneMacro);
        Application.CreateForm(fmReadme);
        Application.CreateForm(fmCycleDesc);
        fm = fmCorvaneMacro;
        fm->OpenUrl = [this](const std::string& url) { urls.push_back(url); };
        fm->Show();
        ASSERT_TRUE(PumpUntil([&] { return fm->StatusBar.PanelText(0) == "完成装载"; }, 8000));
        PumpUntil([&] { return GetForegroundWindow() == fm->Handle(); }, 2000);
        PumpFor(50);
    }
    std::string Keyset() const { return ReadFileBytes(m_Folder->Dir() + "KEYSET.INI"); }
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
    std::vector<std::string> Items(const TComboBox& list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
        return items;
    }

    TfmCorvaneMacro* fm = nullptr;
    std::vector<std::string> urls;

private:
    std::vector<std::unique_ptr<TClassDataBlock>> m_Blocks;
    std::unique_ptr<TProgramFolder> m_Folder;
};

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
    EXPECT_EQ(fm->StatusBar.SimpleText(), "刷新完成");
    EXPECT_EQ(fm->ActiveControl(), &fm->cbZhiYeList);

    CreateDirectoryA((ExeDir() + "..\\screenshots").c_str(), nullptr);
    RedrawWindow(fm->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(200);
    EXPECT_TRUE(SaveWindowPng(fm->Handle(), ExeDir() + "..\\screenshots\\main_window.png"));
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
    EXPECT_EQ(RowKey(1), "SHIFT + 32");
    PressKeys({}, VK_BACK);
    EXPECT_EQ(RowKey(1), "");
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
        "[猎人-野兽控制]\r\n猎人印记=CTRL + ALT + 1\r\n狂野怒火=\r\n杀戮命令=\r\n"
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
    std::thread player([&] {
        HWND readme = FindWindowA(CLASS_FM_README, "版本更新说明");
        for (int i = 0; i < 200 && readme && !IsWindowVisible(readme); ++i) Sleep(20);
        if (!readme) return;
        Sleep(200);
        char text[128] = {};
        GetWindowTextA(GetDlgItem(readme, IDC_README_TEXT), text, sizeof text);
        shown = text;
        ClickAtNoPump(WindowCentre(GetDlgItem(readme, IDC_CLOSE)));
        Sleep(500);
        if (IsWindowVisible(readme)) PostMessageA(readme, WM_CLOSE, 0, 0); // so that the test ends
    });
    ClickWindow(fm->Label7.Handle(), 0); // modal until the player closes it
    player.join();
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
    EXPECT_EQ(urls, (std::vector<std::string>{HOME_PAGE_URL, SETTINGS_HELP_URL}));
    EXPECT_EQ(std::string(SETTINGS_HELP_URL), std::string(HOME_PAGE_URL) + "/TxtPage.aspx?i=2");
}

TEST_F(MainWindow, WorksWithoutPindleAndKeepsThePanels) {
    Open(kSeedKeyset, false);
    EXPECT_EQ(fm->StatusBar.SimpleText(), "正在刷新数据...");
    ChooseByKey(fm->cbCycleDefine, VK_DOWN);
    EXPECT_EQ(fm->strCycle, "野兽群体循环");
    ClickWindow(fm->BitBtn2.Handle(), 200);
    EXPECT_NE(Keyset().find("[猎人-野兽群体循环]"), std::string::npos) << "saved without an engine";
    PumpFor(300);
    EXPECT_EQ(fm->StatusBar.PanelText(0), "完成装载");
    EXPECT_EQ(fm->StatusBar.PanelText(1), "死亡骑士");
    EXPECT_EQ(fm->StatusBar.PanelText(2), "");
}
