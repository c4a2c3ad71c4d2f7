// The folder picker over SHBrowseForFolderA; the preselection goes in with BFFM_SETSELECTIONA
// when the dialog has been made. The browser disables only its owner: the thread's other windows
// are disabled here, so that the picker is modal to all of them.
#include "folder_picker.h"

#include <shlobj.h>

#include "ui/thread_windows.h"

namespace {

int CALLBACK PickerCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool SelectDirectory(HWND owner, const std::string& title, const std::string& preselect,
                     std::string& chosen) {
    char display[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = PickerCallback;
    info.lParam = IsFolder(preselect) ? reinterpret_cast<LPARAM>(preselect.c_str()) : 0;
    LPITEMIDLIST picked = nullptr;
    {
        const TThreadWindowsDisabled others(owner);
        picked = SHBrowseForFolderA(&info);
    }
    if (!picked) return false;
    char path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListA(picked, path) != FALSE;
    CoTaskMemFree(picked);
    if (ok) chosen = path;
    return ok;
}
