// Message boxes and folder pickers of another process (see dialog_driver.h).
#include "dialog_driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include "shared/win32_handle.h"

namespace {

struct TFindWindow {
    DWORD processId;
    const char* className;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindWindowProc(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<TFindWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == find->processId && hwnd != find->except && IsWindowVisible(hwnd) &&
        lstrcmpA(cls, find->className) == 0) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticProc(HWND hwnd, LPARAM param) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        char text[1024] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        auto* texts = reinterpret_cast<std::string*>(param);
        if (text[0]) {
            if (!texts->empty()) *texts += "\n";
            *texts += text;
        }
    }
    return TRUE;
}

} // namespace

HWND FindProcessWindow(DWORD processId, const char* className, HWND except) {
    TFindWindow find{processId, className, except, nullptr};
    EnumWindows(FindWindowProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND WaitForProcessWindow(DWORD processId, const char* className, DWORD timeoutMs, HWND except) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = FindProcessWindow(processId, className, except)) return found;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(20);
    }
}

HWND WaitForProcessDialog(DWORD processId, DWORD timeoutMs, HWND except) {
    return WaitForProcessWindow(processId, "#32770", timeoutMs, except);
}

std::string DialogStaticTexts(HWND dialog) {
    std::string texts;
    EnumChildWindows(dialog, CollectStaticProc, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool PressDialogButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return false;
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
}

namespace {

// The text of the picker's selected tree item, read through memory of the picker's process.
std::string PickerSelection(HWND picker, HANDLE process) {
    HWND tree = FindWindowExA(picker, nullptr, WC_TREEVIEWA, nullptr);
    if (!tree) return "";
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return "";
    constexpr size_t kText = 512;
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(TVITEMA) + kText, MEM_COMMIT, PAGE_READWRITE));
    if (!remote) return "";
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = remote + sizeof(TVITEMA);
    tvi.cchTextMax = kText;
    char text[kText] = {};
    if (WriteProcessMemory(process, remote, &tvi, sizeof tvi, nullptr) &&
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote)))
        ReadProcessMemory(process, remote + sizeof(TVITEMA), text, kText - 1, nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return text;
}

} // namespace

std::string PickerSelectedName(HWND picker) {
    DWORD pid = 0;
    GetWindowThreadProcessId(picker, &pid);
    const TUniqueHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, pid));
    return process ? PickerSelection(picker, process.Get()) : std::string();
}

bool SelectFolderInPicker(HWND picker, const std::string& path) {
    DWORD pid = 0;
    GetWindowThreadProcessId(picker, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, pid);
    if (!process) return false;
    std::string leaf = path;
    while (!leaf.empty() && leaf.back() == '\\') leaf.pop_back();
    leaf = leaf.substr(leaf.find_last_of('\\') + 1);
    bool ok = false;
    void* remote = VirtualAllocEx(process, nullptr, path.size() + 1, MEM_COMMIT, PAGE_READWRITE);
    if (remote && WriteProcessMemory(process, remote, path.c_str(), path.size() + 1, nullptr)) {
        // A picker that is still filling its tree ignores the selection: hand it over again
        // until the tree shows the folder selected.
        for (int attempt = 0; attempt < 20 && !ok; ++attempt) {
            SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(remote));
            for (int wait = 0; wait < 10 && !ok; ++wait) {
                ok = lstrcmpiA(PickerSelection(picker, process).c_str(), leaf.c_str()) == 0;
                if (!ok) Sleep(25);
            }
        }
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return ok;
}
