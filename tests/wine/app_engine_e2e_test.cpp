// End to end: Pellmark's main window loads the engine and sets the hooks through Pindle at its
// deferred start; the stand-in game shows a hunter's state; a Corvane key pressed in the game is
// answered with the skill key, and the main window's status bar then shows the decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wine/support/main_window_host.h"
#include "wine/support/standin_game.h"

TEST(AppEngineEndToEnd, CorvaneKeyInTheGameIsAnsweredAndShownInTheStatusBar) {
    Application.Initialize();
    const TMainWindowHost host("pm-e2e-", "[MAIN]\r\nLastEmployment=0\r\nLastTalent=1\r\n\r\n"
                                          "[猎人]\r\n瞄准流循环=F7\r\n\r\n[猎人-射击]\r\n猎人印记=1\r\n"
                                          "毒蛇钉刺=2\r\n\r\n");
    TfmCorvaneMacro& fm = host.Form();
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(fm.edtCorvaneKey.Text(), "F7");
    EXPECT_EQ(fm.StatusBar.SimpleText(), "刷新完成");

    painter::TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 2; // the second tree, 射击
    state.Params[4] = 80;
    TStandinGame game(state);
    ASSERT_TRUE(game.Ready());
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(0x76)); // F7
    EXPECT_EQ(WindowKeys(game.Log, from),
              (std::vector<std::string>{"KEYDOWN 31 sent", "KEYUP 31 sent", "KEYUP 76 typed"}));
    EXPECT_TRUE(PumpUntil([&] { return fm.StatusBar.PanelText(3) == "条件1"; }, 5000));
    EXPECT_EQ(fm.StatusBar.PanelText(0), "猎人(射击)");
    EXPECT_EQ(fm.StatusBar.PanelText(1), "技能: 猎人印记");
    EXPECT_EQ(fm.StatusBar.PanelText(2), "按键: 1");

    // The mark is on the target: the sting, condition 2, key 2.
    state.Debuffs = {painter::Debuff(7, 200, 1, true)};
    ASSERT_TRUE(game.Show(state));
    ASSERT_TRUE(game.Tap(0x76));
    EXPECT_TRUE(PumpUntil([&] { return fm.StatusBar.PanelText(3) == "条件2"; }, 5000));
    EXPECT_EQ(fm.StatusBar.PanelText(1), "技能: 毒蛇钉刺");
    EXPECT_EQ(fm.StatusBar.PanelText(2), "按键: 2");
}

// Keys that earlier had no name the engine read: Space and the keypad's 0, set in the spell rows
// by pressing them, saved (which has the engine reload), and sent into the game for the Corvane key.
TEST(AppEngineEndToEnd, SpaceAndAKeypadKeySetByPressingThemAreTheKeysTheGameGets) {
    Application.Initialize();
    const TMainWindowHost host("pm-e2e-", "[MAIN]\r\nLastEmployment=0\r\nLastTalent=1\r\n\r\n"
                                          "[猎人]\r\n瞄准流循环=F7\r\n\r\n");
    TfmCorvaneMacro& fm = host.Form();
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == fm.Handle(); }, 2000));
    ASSERT_EQ(fm.SpellKeys[0].SpellName, "猎人印记");
    ASSERT_EQ(fm.SpellKeys[1].SpellName, "毒蛇钉刺");
    const struct {
        int row;
        BYTE key;
        const char* text;
    } rows[] = {{0, VK_SPACE, "SPACE"}, {1, VK_NUMPAD0, "NUM0"}};
    for (const auto& r : rows) {
        ClickWindow(fm.SpellKeys[r.row].edtKey->Handle());
        PressKeys({}, r.key);
        EXPECT_EQ(fm.SpellKeys[r.row].edtKey->Text(), r.text);
    }
    fm.StatusBar.SetSimpleText("-");
    ClickWindow(fm.BitBtn2.Handle(), 300);
    const std::string saved = ReadFileBytes(host.Folder().Dir() + "KEYSET.INI");
    EXPECT_NE(saved.find("[猎人-射击]\r\n猎人印记=SPACE\r\n毒蛇钉刺=NUM0\r\n"), std::string::npos) << saved;
    EXPECT_EQ(fm.StatusBar.SimpleText(), "刷新完成") << "the engine reloaded";

    painter::TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 2;
    state.Params[4] = 80;
    TStandinGame game(state);
    ASSERT_TRUE(game.Ready());
    size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(0x76)); // F7
    EXPECT_EQ(WindowKeys(game.Log, from),
              (std::vector<std::string>{"KEYDOWN 20 sent", "KEYUP 20 sent", "KEYUP 76 typed"}));
    EXPECT_TRUE(PumpUntil([&] { return fm.StatusBar.PanelText(2) == "按键: SPACE"; }, 5000))
        << fm.StatusBar.PanelText(2);

    state.Debuffs = {painter::Debuff(7, 200, 1, true)}; // the mark is on: the sting, key NUM0
    ASSERT_TRUE(game.Show(state));
    from = game.Log.Size();
    ASSERT_TRUE(game.Tap(0x76));
    EXPECT_EQ(WindowKeys(game.Log, from),
              (std::vector<std::string>{"KEYDOWN 60 sent", "KEYUP 60 sent", "KEYUP 76 typed"}));
    EXPECT_TRUE(PumpUntil([&] { return fm.StatusBar.PanelText(2) == "按键: NUM0"; }, 5000))
        << fm.StatusBar.PanelText(2);
}
