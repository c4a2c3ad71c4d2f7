// Message boxes and folder pickers of another process (see dialog_driver.h).
#include "dialog_driver.h"

#include <shlobj.h>

namespace {

struct TFindDialog {
    DWORD processId;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindDialogProc(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<TFindDialog*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == find->processId && hwnd != find->except && IsWindowVisible(hwnd) &&
        lstrcmpA(cls, "#32770") == 0) {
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

HWND WaitForProcessDialog(DWORD processId, DWORD timeoutMs, HWND except) {
    const DWORD start = GetTickCount();
    for (;;) {
        TFindDialog find{processId, except, nullptr};
        EnumWindows(FindDialogProc, reinterpret_cast<LPARAM>(&find));
        if (find.found) return find.found;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(20);
    }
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

bool SelectFolderInPicker(HWND picker, const std::string& path) {
    DWORD pid = 0;
    GetWindowThreadProcessId(picker, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    bool ok = false;
    void* remote = VirtualAllocEx(process, nullptr, path.size() + 1, MEM_COMMIT, PAGE_READWRITE);
    if (remote && WriteProcessMemory(process, remote, path.c_str(), path.size() + 1, nullptr)) {
        // The picker's answer carries no meaning; the caller judges by what the picker returns.
        SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(remote));
        ok = true;
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return ok;
}
