// Pellmark.exe as a user runs it, driven from outside: the single instance, the game folder at
// start, the update dialog and the results that end the program, then the main window with the
// stand-in game. Each test has a program folder of its own with the built deliverables, and the
// test update server serves the sample class data.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "app/forms/form_ids.h"
#include "support/dialog_driver.h"
#include "support/pellmark_driver.h"
#include "support/temp_dir.h"
#include "update/login_form.h"
#include "update_run.h"

namespace {

constexpr DWORD kWindowMs = 15000;

// The bytes of every file of a folder, by name.
std::map<std::string, std::string> FolderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[found.cFileName] = ReadFileBytes(dir + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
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
        return WaitForProcessWindow(pellmark.Id(), "TfmLogin", kWindowMs);
    }
    // Presses the start button as a player does, and returns the message box that follows.
    HWND StartRunAndWaitForMessage(const TPellmarkProcess& pellmark, HWND dialog) {
        ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));
        return WaitForProcessDialog(pellmark.Id(), kWindowMs);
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
    // A stored folder that exists but lacks wow.exe: the picker opens on it.
    const std::string keyset = "[MAIN]\r\nWowPath=" + m_folders.EmptyDir() + "\r\nServerIP=127.0.0.1\r\n\r\n";
    m_folders.WriteKeyset(keyset);
    TPellmarkProcess pellmark(m_folders.App("Pellmark.exe"));
    const HWND picker = WaitForProcessDialog(pellmark.Id(), kWindowMs);
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(DialogStaticTexts(picker).find("请选择魔兽世界游戏目录"), std::string::npos);
    ASSERT_TRUE(PressDialogButton(picker, IDOK));

    const HWND message = WaitForProcessDialog(pellmark.Id(), kWindowMs, picker);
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
        EXPECT_FALSE(HasProcessWindow(pellmark.Id(), CLASS_FM_CORVANE_MACRO));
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
    const HWND picker = WaitForProcessDialog(pellmark.Id(), kWindowMs);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(SelectFolderInPicker(picker, m_folders.GameDir()));
    ASSERT_TRUE(PressDialogButton(picker, IDOK));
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

} // namespace
