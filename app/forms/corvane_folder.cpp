// TfmCorvaneMacro: the game folder (its edit, the "设置" picker), the add-on copy at each show,
// the links and the two small windows.
#include <windows.h>

#include <shellapi.h>

#include "app/addon_copy.h"
#include "app/app_dir.h"
#include "app/mem_ini_file.h"
#include "corvane_macro.h"
#include "folder_picker.h"
#include "shared/exe_path.h"
#include "shared/file_age.h"
#include "shared/keyset_names.h"
#include "small_forms.h"

const char* const HOME_PAGE_URL = "http://www.tarnwick.net";
const char* const SETTINGS_HELP_URL = "http://www.tarnwick.net/TxtPage.aspx?i=2";

void ShellOpenUrl(const std::string& url) {
    ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

namespace {

// Creates the folder and every missing parent; failures are left for the copy to meet.
void CreateFolders(const std::string& folder) {
    const size_t slash = LastPathDelimiter(folder);
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':')
        CreateFolders(folder.substr(0, slash));
    CreateDirectoryA(folder.c_str(), nullptr);
}

} // namespace

void TfmCorvaneMacro::FormShow() {
    std::string wowPath;
    {
        const TMemIniFile settings(KeysetPath());
        wowPath = settings.ReadString(SECTION_MAIN, KEY_WOW_PATH, "");
    }
    edtGamePath.SetText(wowPath);
    const std::string game = GameFolderPrefix(wowPath);
    if (game.empty()) return; // no game folder: nothing to copy into
    const std::string target = AddonFolder(game);
    CreateFolders(target);
    for (const char* name : ADDON_FILES) {
        const std::string from = g_strAppDir + name;
        const std::string to = target + "\\" + name;
        if (AddonFileNeedsCopy(FileAge(from), FileAge(to))) CopyFileA(from.c_str(), to.c_str(), FALSE);
    }
}

void TfmCorvaneMacro::BitBtn1Click() {
    TMemIniFile settings(KeysetPath());
    std::string chosen;
    if (!SelectDirectory(Handle(), GAME_FOLDER_PICKER_TITLE, "", chosen)) return;
    edtGamePath.SetText(chosen);
    settings.WriteString(SECTION_MAIN, KEY_WOW_PATH, chosen);
    settings.UpdateFile();
}

void TfmCorvaneMacro::Label7Click() {
    if (fmReadme) fmReadme->ShowModal();
}

void TfmCorvaneMacro::Label4Click() {
    OpenUrl(HOME_PAGE_URL);
}

void TfmCorvaneMacro::Label5Click() {
    OpenUrl(SETTINGS_HELP_URL);
}

void TfmCorvaneMacro::BitBtn3Click() {
    ShowCycleDesc(cbZhiYeList.Text(), cbCycleDefine.Text());
}
