// Pellmark's entry: one instance, the program folder, a game folder that holds wow.exe, the
// update dialog, then the main window and its two small windows, and the message loop.
#include <windows.h>

#include "app/app_dir.h"
#include "app/forms/corvane_macro.h"
#include "app/forms/folder_picker.h"
#include "app/forms/small_forms.h"
#include "app/mem_ini_file.h"
#include "shared/file_age.h"
#include "shared/keyset_names.h"
#include "ui/application.h"
#include "update/login_form.h"
#include "update/update_codes.h"

namespace {

bool IsGameFolder(const std::string& folder) {
    return !folder.empty() && FileExists(folder + "\\wow.exe");
}

// Steps 4 to 6 of the start: false when the user confirmed a folder without wow.exe.
bool SettleGameFolder() {
    TMemIniFile ini(g_strAppDir + KEYSET_FILE_NAME);
    const std::string stored = ini.ReadString(SECTION_MAIN, KEY_WOW_PATH, "");
    if (IsGameFolder(stored)) return true;
    std::string chosen;
    if (!SelectDirectory(nullptr, GAME_FOLDER_PICKER_TITLE, stored, chosen)) return true;
    if (!IsGameFolder(chosen)) return false;
    ini.WriteString(SECTION_MAIN, KEY_WOW_PATH, chosen);
    ini.UpdateFile();
    return true;
}

int Run() {
    Application.Initialize();
    InitAppDir();
    if (!SettleGameFolder()) {
        MessageBoxA(nullptr, "找不到魔兽世界游戏文件", "错误", MB_OK);
        return 1;
    }
    if (RunUpdateDialog() != UPD_OK) return 0;
    // Owned by the application; the first becomes the main form.
    Application.CreateForm(fmCorvaneMacro);
    Application.CreateForm(fmReadme);
    Application.CreateForm(fmCycleDesc);
    Application.Run();
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Held until the process ends: a second Pellmark ends here, silently.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, "WOW_QARNE");
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    int code = 0;
    try {
        code = Run();
    } catch (...) {
        Application.HandleException();
    }
    // The windows end here, and with the main window its status thread, while every global they
    // use still stands: nothing of the program runs once the globals are destroyed.
    Application.DestroyForms();
    return code;
}
