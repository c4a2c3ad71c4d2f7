// The folder picker over SHBrowseForFolderA. The preselection goes in with BFFM_SETSELECTIONA
// once the dialog is made, and again every 50 ms until the picker has a selection: Wine's picker
// ignores the one of BFFM_INITIALIZED and takes a later one (measured: 40 to 200 ms on). The
// first selection ends the retries, whoever made it, so that they never undo the player's.
// The browser disables only its owner: the thread's other windows are disabled here, so that the
// picker is modal to all of them.
#include "folder_picker.h"

#include <shlobj.h>

#include "ui/thread_windows.h"

namespace {

constexpr UINT PRESELECT_INTERVAL_MS = 50;
constexpr int PRESELECT_TRIES = 60; // 3 s

// The folder to preselect, until the picker has a selection. Its address is the id of the
// timer that hands it over again.
struct TPreselect {
    std::string Folder;
    int TriesLeft = PRESELECT_TRIES;
    bool Settled = false;
};

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void HandOver(HWND dialog, const TPreselect& preselect) {
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(preselect.Folder.c_str()));
}

void CALLBACK PreselectTimerProc(HWND dialog, UINT, UINT_PTR id, DWORD) {
    auto* preselect = reinterpret_cast<TPreselect*>(id);
    if (preselect->Settled || preselect->TriesLeft-- <= 0) {
        KillTimer(dialog, id);
        return;
    }
    HandOver(dialog, *preselect);
}

int CALLBACK PickerCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
    auto* preselect = reinterpret_cast<TPreselect*>(data);
    if (!preselect) return 0;
    if (msg == BFFM_SELCHANGED) {
        preselect->Settled = true;
    } else if (msg == BFFM_INITIALIZED) {
        HandOver(dialog, *preselect);
        if (!preselect->Settled)
            SetTimer(dialog, reinterpret_cast<UINT_PTR>(preselect), PRESELECT_INTERVAL_MS,
                     PreselectTimerProc);
    }
    return 0;
}

} // namespace

bool SelectDirectory(HWND owner, const std::string& title, const std::string& preselect,
                     std::string& chosen) {
    char display[MAX_PATH] = {};
    TPreselect folder;
    folder.Folder = preselect;
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = PickerCallback;
    info.lParam = IsFolder(preselect) ? reinterpret_cast<LPARAM>(&folder) : 0;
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
