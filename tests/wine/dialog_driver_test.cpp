// The dialog driver that the end-to-end tests use on Pellmark: a message box's text read and its
// button pressed, and a folder chosen in the shell's folder picker, each in another process.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/wine_child.h"

// Child: a message box; exit code = the button pressed.
WINE_CHILD(message_box) {
    return MessageBoxA(nullptr, "找不到魔兽世界游戏文件", "错误", MB_OK);
}

// Child: the folder picker; writes the chosen folder into argv[1]; exit 0 confirmed, 1 cancelled.
WINE_CHILD(picker) {
    char display[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.pszDisplayName = display;
    info.lpszTitle = "请选择魔兽世界游戏目录";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return 1;
    char path[MAX_PATH] = {};
    SHGetPathFromIDListA(chosen, path);
    CoTaskMemFree(chosen);
    std::ofstream(argv[1], std::ios::binary) << path;
    return 0;
}

TEST(DialogDriver, ReadsAndPressesAMessageBox) {
    TChildProcess child("message_box");
    ASSERT_TRUE(child.Started());
    HWND box = WaitForProcessDialog(child.ProcessId(), 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(DialogStaticTexts(box).find("找不到魔兽世界游戏文件"), std::string::npos);
    char caption[64] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "错误");
    EXPECT_TRUE(PressDialogButton(box, IDOK));
    EXPECT_EQ(child.Wait(5000), IDOK);
}

TEST(DialogDriver, ChoosesAFolderInThePickerOrCancelsIt) {
    TTempDir dir;
    // Wine's picker selects no folder whose path holds Chinese (measured, by BFFM_SETSELECTIONA
    // and by BFFM_SETSELECTIONW alike), so the test folder's name is plain ASCII.
    const std::string folder = dir.File("game");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string result = dir.File("chosen.txt");
    {
        TChildProcess child("picker", "\"" + result + "\"");
        HWND picker = WaitForProcessDialog(child.ProcessId(), 5000);
        ASSERT_NE(picker, nullptr);
        EXPECT_NE(DialogStaticTexts(picker).find("请选择魔兽世界游戏目录"), std::string::npos);
        ASSERT_TRUE(SelectFolderInPicker(picker, folder));
        EXPECT_TRUE(PressDialogButton(picker, IDOK));
        EXPECT_EQ(child.Wait(5000), 0);
        EXPECT_EQ(ReadFileBytes(result), folder);
    }
    {
        TChildProcess child("picker", "\"" + dir.File("none.txt") + "\"");
        HWND picker = WaitForProcessDialog(child.ProcessId(), 5000);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(PressDialogButton(picker, IDCANCEL));
        EXPECT_EQ(child.Wait(5000), 1);
    }
}
