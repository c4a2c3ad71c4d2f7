// The main job shown: Pellmark as a player runs it, driven the way the end-to-end tests drive it,
// telling each step as it goes. A throw-away program folder with the built deliverables, the test
// update server with the sample class data, a game folder with the stand-in game; the first start
// through the folder picker and the update dialog to the main window; the Corvane key and a skill
// key set and saved; the Corvane key pressed in the game and the answer shown.
//
//   pellmark_demo.exe SCREENSHOT_FOLDER [STOP_FILE]
//
// With STOP_FILE the windows stay open until that file exists (the user is trying them).
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/forms/form_ids.h"
#include "update/login_form.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/pellmark_driver.h"
#include "wine/support/sample_class_data.h"
#include "wine/support/standin_game.h"

namespace {

constexpr DWORD kWindowMs = 15000;

// One line of the story; "%s" in it stands for detail.
void Say(std::string line, const std::string& detail = "") {
    const size_t at = line.find("%s");
    if (at != std::string::npos) line.replace(at, 2, detail);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& what) {
    Say("demo: FAILED: %s", what);
    std::exit(1);
}

HWND Control(HWND root, int id) {
    const HWND found = FindControl(root, id);
    if (!found) Fail("no control " + std::to_string(id));
    return found;
}

void Screenshot(HWND hwnd, const std::string& folder, const std::string& name) {
    if (!SavePaintedWindowPng(hwnd, folder + "\\" + name)) Fail("screenshot " + name);
    Say("        screenshot %s", name);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pellmark_demo SCREENSHOT_FOLDER [STOP_FILE]\n");
        return 2;
    }
    const std::string shots = argv[1];
    const std::string stopFile = argc > 2 ? argv[2] : "";
    CreateDirectoryA(shots.c_str(), nullptr);

    TPellmarkFolders folders("demo");
    Say("1. program folder %s: Pellmark.exe, Pindle.dll, Driftel.exe, the add-on, Readme.rtf",
        folders.AppDir());
    Say("   game folder %s with the stand-in game as wow.exe", folders.GameDir());

    TTestUpdateServer server;
    ServeSampleClassData(server);
    server.SetItem("FileList.txt", "");
    if (!server.Start()) Fail("the test update server did not start");
    folders.WriteKeyset("[MAIN]\r\nServerIP=127.0.0.1\r\nServerPort=" + std::to_string(server.Port()) +
                        "\r\n\r\n");
    Say("2. test update server on 127.0.0.1:%s with the class data of the ten classes",
        std::to_string(server.Port()));

    TPellmarkProcess pellmark(folders.App("Pellmark.exe"));
    if (!pellmark.Started()) Fail("Pellmark.exe did not start");
    if (!ConfirmFolderInPicker(pellmark.ProcessId(), folders.GameDir(), kWindowMs)) Fail("no folder picker");
    Say("3. Pellmark started; no game folder yet: the picker chose %s", folders.GameDir());

    const HWND dialog = WaitForProcessWindow(pellmark.ProcessId(), "TfmLogin", kWindowMs);
    if (!dialog) Fail("no update dialog");
    Say("4. the update dialog \"%s\"; its start button pressed", WindowText(dialog));
    Screenshot(dialog, shots, "1-update-dialog.png");
    ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));

    const HWND main = WaitForProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO, kWindowMs);
    if (!main) Fail("no main window");
    const HWND bar = Control(main, IDC_STATUS_BAR);
    if (!WaitForStatusText(bar, 0, "完成装载", kWindowMs)) Fail("the main window did not finish loading");
    Say("5. the run ended; main window \"%s\": class data loaded, hooks set", WindowText(main));

    const HWND corvane = Control(main, IDC_CORVANE_KEY);
    ClickControl(corvane);
    TapKey(main, VK_F7);
    const HWND firstKey = Control(main, IDC_SPELL_KEY);
    ClickControl(firstKey);
    TapKey(main, '1');
    Sleep(200);
    ClickControl(Control(main, IDC_SAVE));
    Sleep(500);
    Say("6. class %s, Corvane key " + WindowText(corvane) + ", first skill key " + WindowText(firstKey) +
            "; saved",
        WindowText(Control(main, IDC_CLASS_LIST)));
    Screenshot(main, shots, "2-main-window.png");

    TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 1;
    state.Spells = {painter::Spell(7, 2, 0)};
    {
        TStandinGame game(state);
        if (!game.Ready()) Fail("the stand-in game did not start");
        const size_t from = game.Log.Size();
        Say("7. the stand-in game shows a hunter whose mark is ready; the player presses F7 in it");
        if (!game.Tap(VK_F7)) Fail("the game did not take the key");
        for (const std::string& key : WindowKeys(game.Log, from))
            Say("        the game's window received %s", key);
        Say("        (hexadecimal key codes: 31 is the key \"1\", 76 is F7; \"sent\" by Pindle, \"typed\" by "
            "the player:");
        Say("        Pindle swallowed the F7 key-down and sent the skill's key instead)");
        WaitForStatusText(bar, 3, "条件", kWindowMs);
    }
    Say("8. status bar: %s", StatusBarText(bar, 0) + " | " + StatusBarText(bar, 1) + " | " +
                                 StatusBarText(bar, 2) + " | " + StatusBarText(bar, 3));
    Screenshot(main, shots, "3-status-after-key.png");

    if (!stopFile.empty()) {
        Say("   the windows stay open: try them; press Enter in the terminal to end");
        while (GetFileAttributesA(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES && pellmark.Running())
            Sleep(100);
    }
    if (pellmark.Running()) PostMessageA(main, WM_CLOSE, 0, 0);
    Say("9. Pellmark closed with exit code %s", std::to_string(pellmark.Wait(kWindowMs)));
    server.Stop();
    return 0;
}
