// Pellmark.exe as a user runs it, driven from outside: the single instance, the game folder at
// start, the update dialog and the results that end the program, then the main window with the
// stand-in game. Each test has a program folder of its own with the built deliverables, and the
// test update server serves the sample class data.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "app/forms/form_ids.h"
#include "support/temp_dir.h"
#include "update/login_form.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/pellmark_driver.h"
#include "wine/support/standin_game.h"
#include "wine/support/update_run.h"

namespace {

constexpr DWORD kWindowMs = 15000;

bool WaitForWindowText(HWND hwnd, const std::string& text, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (WindowText(hwnd) != text) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

// Into build/win32/screenshots/.
void SaveScreenshot(HWND hwnd, const std::string& name) {
    CreateDirectoryA((ExeDir() + "..\\screenshots").c_str(), nullptr);
    SavePaintedWindowPng(hwnd, ExeDir() + "..\\screenshots\\" + name);
}

class PellmarkStart : public ::testing::Test {
protected:
    void SetUp() override {
        ServeSampleClassData(m_server);
        m_server.SetItem("FileList.txt", "");
    }
    // Starts the server (after the test's switches) and writes a KEYSET.INI that names it.
    void StartServer(const std::string& moreKeys = "") {
        ASSERT_TRUE(m_server.Start());
        m_folders.WriteKeyset(m_folders.Keyset(m_server.Port(), moreKeys));
    }

    // The update dialog of a started Pellmark.
    HWND WaitForDialog(const TPellmarkProcess& pellmark) {
        return WaitForProcessWindow(pellmark.ProcessId(), "TfmLogin", kWindowMs);
    }
    // Presses the start button as a player does, and returns the message box that follows.
    HWND StartRunAndWaitForMessage(const TPellmarkProcess& pellmark, HWND dialog) {
        ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));
        return WaitForProcessDialog(pellmark.ProcessId(), kWindowMs);
    }

    TPellmarkFolders m_folders{"start"};
    TTestUpdateServer m_server;
};

TEST_F(PellmarkStart, ASecondStartEndsAtOnceAndTheDialogClosedBeforeTheRunEndsTheFirst) {
    StartServer();
    const std::string keyset = m_folders.ReadKeyset();
    TPellmarkProcess first(m_folders.App("Pellmark.exe"));
    const HWND dialog = WaitForDialog(first);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), LOGIN_CAPTION);

    TPellmarkProcess second(m_folders.App("Pellmark.exe"));
    EXPECT_EQ(second.Wait(kWindowMs), 0);
    EXPECT_TRUE(first.Running());

    // Closed before the start button: result 100, the program ends, nothing written.
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.Wait(kWindowMs), 0);
    EXPECT_EQ(m_folders.ReadKeyset(), keyset);
    EXPECT_TRUE(m_server.RequestNames().empty());
}

TEST_F(PellmarkStart, AConfirmedFolderWithoutTheGameEndsWithCodeOneAndKeysetUnchanged) {
    ASSERT_TRUE(m_server.Start());
    // A stored folder that exists but lacks wow.exe: the picker opens on it, and OK confirms it.
    const std::string keyset = "[MAIN]\r\nWowPath=" + m_folders.EmptyDir() + "\r\nServerIP=127.0.0.1\r\n\r\n";
    m_folders.WriteKeyset(keyset);
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND picker = WaitForProcessDialog(pellmark.ProcessId(), kWindowMs);
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(DialogStaticTexts(picker).find("请选择魔兽世界游戏目录"), std::string::npos);
    const DWORD shown = GetTickCount();
    while (PickerSelectedName(picker) != "NoGame" && GetTickCount() - shown < 5000) Sleep(20);
    EXPECT_EQ(PickerSelectedName(picker), "NoGame") << "the stored folder is preselected";
    SaveScreenshot(picker, "start_picker.png");
    ASSERT_TRUE(PressDialogButton(picker, IDOK));

    const HWND message = WaitForProcessDialog(pellmark.ProcessId(), kWindowMs, picker);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(WindowText(message), "错误");
    EXPECT_EQ(DialogStaticTexts(message), "找不到魔兽世界游戏文件");
    PressDialogButton(message, IDOK);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 1);
    EXPECT_EQ(m_folders.ReadKeyset(), keyset);
    EXPECT_TRUE(m_server.RequestNames().empty());
}

// The results that end Pellmark after their message: no main window, the program files as they were.
TEST_F(PellmarkStart, UpdateFailuresShowTheirMessageAndEndWithoutTheMainWindow) {
    const struct {
        const char* name;
        bool listening;
        const char* message;
    } cases[] = {
        {"a refused FileList.txt", true, "文件更新失败"},
        {"no server listening", false, "服务器连接错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPellmarkFolders folders(std::string("fail") + (c.listening ? "1" : "2"));
        TTestUpdateServer server;
        server.Refuse("FileList.txt", 0);
        ASSERT_TRUE(server.Start());
        folders.WriteKeyset(folders.Keyset(server.Port()));
        if (!c.listening) server.Stop(); // the port is free again: nobody answers there
        const auto before = FolderBytes(folders.AppDir());

        TPellmarkProcess pellmark(folders.App("Pellmark.exe"));
        const HWND dialog = WaitForDialog(pellmark);
        ASSERT_NE(dialog, nullptr);
        const HWND message = StartRunAndWaitForMessage(pellmark, dialog);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(DialogStaticTexts(message), c.message);
        EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO));
        PressDialogButton(message, IDOK);
        EXPECT_EQ(pellmark.Wait(kWindowMs), 0);

        auto after = FolderBytes(folders.AppDir());
        // The start button rewrites KEYSET.INI with the same server settings.
        EXPECT_EQ(after.count("KEYSET.INI"), 1u);
        after.erase("KEYSET.INI");
        auto expected = before;
        expected.erase("KEYSET.INI");
        EXPECT_EQ(after, expected);
    }
}

TEST_F(PellmarkStart, APortThatIsNoNumberShowsTheConversionErrorAndStartsNoRun) {
    StartServer();
    const std::string keyset =
        "[MAIN]\r\nWowPath=" + m_folders.GameDir() + "\r\nServerIP=127.0.0.1\r\nServerPort=51x0\r\n\r\n";
    m_folders.WriteKeyset(keyset);
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND dialog = WaitForDialog(pellmark);
    ASSERT_NE(dialog, nullptr);
    const HWND error = StartRunAndWaitForMessage(pellmark, dialog);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(DialogStaticTexts(error), "'51x0' is not a valid integer value.");
    PressDialogButton(error, IDOK);
    ASSERT_TRUE(WaitForWindowGone(error, kWindowMs));

    // The dialog stays, nothing was written and no run started.
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(m_folders.ReadKeyset(), keyset);
    EXPECT_EQ(m_server.Connections(), 0);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
}

// No KEYSET.INI at all: the picker with nothing preselected, WowPath written at once, then the
// dialog with the built-in host and "5150", both written by the start button.
TEST_F(PellmarkStart, WithoutKeysetThePickerWritesTheGameFolderAndTheDialogItsDefaults) {
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    ASSERT_TRUE(ConfirmFolderInPicker(pellmark.ProcessId(), m_folders.GameDir(), kWindowMs));
    const HWND dialog = WaitForDialog(pellmark);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_folders.ReadKeyset(), "[MAIN]\r\nWowPath=" + m_folders.GameDir() + "\r\n\r\n");

    // The built-in host is not on this machine's network: the run ends with a lookup or a
    // connection failure, either of which ends the program after its message.
    const HWND message = StartRunAndWaitForMessage(pellmark, dialog);
    ASSERT_NE(message, nullptr);
    const std::string text = DialogStaticTexts(message);
    EXPECT_TRUE(text == "域名解析错误" || text == "服务器连接错误") << text;
    PressDialogButton(message, IDOK);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
    EXPECT_EQ(m_folders.ReadKeyset(), "[MAIN]\r\nWowPath=" + m_folders.GameDir() + "\r\nServerIP=" +
                                          LOGIN_DEFAULT_HOST + "\r\nServerPort=5150\r\n\r\n");
}

// A first start as a player makes it, with the KEYSET.INI that ships with the program (the
// server settings, no game folder yet): the picker, the update dialog and its run, the main
// window with the class data and the add-on files in the game folder; then the Corvane key and
// a skill key set by pressing them, a save, the key pressed in the game answered and shown in
// the status bar, and a close that keeps the last class and tree.
TEST_F(PellmarkStart, AFirstStartLeadsToTheMainWindowWhoseKeysThePlayerSetsAndUses) {
    ASSERT_TRUE(m_server.Start());
    m_folders.WriteKeyset("[MAIN]\r\nServerIP=127.0.0.1\r\nServerPort=" + std::to_string(m_server.Port()) +
                          "\r\n\r\n");
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    ASSERT_TRUE(ConfirmFolderInPicker(pellmark.ProcessId(), m_folders.GameDir(), kWindowMs));

    const HWND dialog = WaitForDialog(pellmark);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(m_folders.ReadKeyset().find("WowPath=" + m_folders.GameDir() + "\r\n"), std::string::npos);
    SaveScreenshot(dialog, "update_dialog.png");
    ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));

    const HWND main = WaitForProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO, kWindowMs);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog));
    const HWND bar = FindControl(main, IDC_STATUS_BAR);
    std::string seen;
    ASSERT_TRUE(WaitForStatusText(bar, 0, "完成装载", kWindowMs, &seen)) << seen;
    const HWND classes = FindControl(main, IDC_CLASS_LIST);
    EXPECT_EQ(SendMessageA(classes, CB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(WindowText(classes), "猎人");
    EXPECT_EQ(WindowText(FindControl(main, IDC_GAME_PATH)), m_folders.GameDir());
    const std::string addon = m_folders.GameDir() + "\\Interface\\AddOns\\Bramweld\\";
    for (const char* file : {"Bramweld.lua", "Bramweld.toc"})
        EXPECT_EQ(ReadFileBytes(addon + file), ReadFileBytes(m_folders.App(file))) << file;

    // The Corvane key and the first skill's key, pressed as a player presses them; then the save.
    const HWND corvane = FindControl(main, IDC_CORVANE_KEY);
    ClickControl(corvane);
    TapKey(main, VK_F7);
    EXPECT_TRUE(WaitForWindowText(corvane, "F7"));
    const HWND firstKey = FindControl(main, IDC_SPELL_KEY);
    ASSERT_NE(firstKey, nullptr);
    ClickControl(firstKey);
    TapKey(main, '1');
    EXPECT_TRUE(WaitForWindowText(firstKey, "1"));
    ClickControl(FindControl(main, IDC_SAVE));
    const DWORD saveStart = GetTickCount();
    while (m_folders.ReadKeyset().find("猎人印记=1") == std::string::npos &&
           GetTickCount() - saveStart < 5000)
        Sleep(20);
    const std::string saved = m_folders.ReadKeyset();
    EXPECT_NE(saved.find("[猎人]\r\n野兽单体循环=F7\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[猎人-野兽单体循环]\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("猎人印记=1\r\n"), std::string::npos) << saved;

    // F7 in the game: the hunter's mark is usable and not on the target, so its key "1" is sent.
    TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 1;
    state.Spells = {painter::Spell(7, 2, 0)};
    {
        TStandinGame game(state);
        ASSERT_TRUE(game.Ready());
        const size_t from = game.Log.Size();
        ASSERT_TRUE(game.Tap(VK_F7));
        EXPECT_EQ(WindowKeys(game.Log, from),
                  (std::vector<std::string>{"KEYDOWN 31 sent", "KEYUP 31 sent", "KEYUP 76 typed"}));
        EXPECT_TRUE(WaitForStatusText(bar, 3, "条件1", kWindowMs, &seen)) << seen;
        EXPECT_EQ(StatusBarText(bar, 0), "猎人(野兽控制)");
        EXPECT_EQ(StatusBarText(bar, 1), "技能: 猎人印记");
        EXPECT_EQ(StatusBarText(bar, 2), "按键: 1");
    }
    SaveScreenshot(main, "main_window_after_key.png");

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
    const std::string closed = m_folders.ReadKeyset();
    EXPECT_NE(closed.find("LastEmployment=0\r\n"), std::string::npos) << closed;
    EXPECT_NE(closed.find("LastTalent=0\r\n"), std::string::npos) << closed;
}

// A run that downloaded files shows the update notes before the dialog closes.
TEST_F(PellmarkStart, ARunThatDownloadedFilesShowsTheUpdateNotesFirst) {
    m_server.SetItem("FileList.txt", ListLine("Notes.txt", 133000000000000000, 5));
    m_server.SetItem("Notes.txt", "notes");
    StartServer();
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND dialog = WaitForDialog(pellmark);
    ASSERT_NE(dialog, nullptr);
    ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));
    const HWND notes = WaitForProcessWindow(pellmark.ProcessId(), CLASS_FM_README, kWindowMs);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(ReadFileBytes(m_folders.App("Notes.txt")), "notes");
    EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO));
    SaveScreenshot(notes, "update_notes.png");
    ClickControl(FindControl(notes, IDC_CLOSE));
    const HWND main = WaitForProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO, kWindowMs);
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
}

// A second press while a run waits for the server starts nothing; closing the dialog then ends
// the program at once, the run with it.
TEST_F(PellmarkStart, TheStartButtonDuringARunStartsNoSecondRunAndClosingEndsTheProgram) {
    m_server.StopAnsweringAt("LR.INI");
    StartServer();
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND dialog = WaitForDialog(pellmark);
    ASSERT_NE(dialog, nullptr);
    const HWND start = GetDlgItem(dialog, IDC_LOGIN_START);
    ClickControl(start);
    const std::vector<std::string> stalled = {"FileList.txt", "LR.INI"};
    const DWORD begin = GetTickCount();
    while (m_server.RequestNames() != stalled && GetTickCount() - begin < kWindowMs) Sleep(20);
    ASSERT_EQ(m_server.RequestNames(), stalled) << "the run waits for the server's answer for LR.INI";
    ClickControl(start);
    Sleep(1500); // more than one tick of the dialog's timer
    EXPECT_EQ(m_server.Connections(), 1);
    EXPECT_EQ(m_server.RequestNames(), stalled) << "no second run, and the first still waits";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(pellmark.Running());
    EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO)) << "the run still waits";
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
}

// An exception of the start itself (here: KEYSET.INI that cannot be read) is shown in the
// standard exception box, and the program ends with exit code 0.
TEST_F(PellmarkStart, AnExceptionAtTheStartIsShownAndEndsWithCodeZero) {
    StartServer();
    TUniqueHandle locked(CreateFileA(m_folders.App("KEYSET.INI").c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(locked.Valid());
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND box = WaitForProcessDialog(pellmark.ProcessId(), kWindowMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Pellmark");
    EXPECT_NE(DialogStaticTexts(box).find("KEYSET.INI"), std::string::npos) << DialogStaticTexts(box);
    EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), "TfmLogin"))
        << "no update dialog after the exception";
    PressDialogButton(box, IDOK);
    EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
}

} // namespace
