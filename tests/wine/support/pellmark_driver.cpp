// Pellmark.exe driven from outside (see pellmark_driver.h).
#include "pellmark_driver.h"

#include <commctrl.h>

#include "pindle_host.h"
#include "png_file.h"
#include "raw_input.h"
#include "support/file_bytes.h"
#include "support/fixture_path.h"
#include "wine_child.h"

namespace {

struct TFindControl {
    int id;
    HWND found;
};

BOOL CALLBACK FindControlProc(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<TFindControl*>(param);
    if (GetDlgCtrlID(hwnd) != find->id) return TRUE;
    find->found = hwnd;
    return FALSE;
}

} // namespace

TPellmarkFolders::TPellmarkFolders(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    m_root = std::string(temp) + "tarnwick_" + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveFolderTree(m_root);
    m_appDir = m_root + "Program\\";
    m_gameDir = m_root + "Game";
    m_emptyDir = m_root + "NoGame";
    CreateDirectoryA(m_root.c_str(), nullptr);
    CreateDirectoryA(m_appDir.c_str(), nullptr);
    CreateDirectoryA(m_gameDir.c_str(), nullptr);
    CreateDirectoryA(m_emptyDir.c_str(), nullptr);
    for (const char* file : {"Pellmark.exe", "Pindle.dll", "Driftel.exe"})
        CopyFileA((ExeDir() + file).c_str(), App(file).c_str(), FALSE);
    for (const char* file : {"Bramweld.lua", "Bramweld.toc"})
        CopyFileA(FixturePath(std::string("addon/") + file).c_str(), App(file).c_str(), FALSE);
    CopyFileA(FixturePath("../../pellmark/Readme.rtf").c_str(), App("Readme.rtf").c_str(), FALSE);
    CopyFileA((ExeDir() + "wow.exe").c_str(), (m_gameDir + "\\wow.exe").c_str(), FALSE);
}

TPellmarkFolders::~TPellmarkFolders() {
    RemoveFolderTree(m_root);
}

void TPellmarkFolders::WriteKeyset(const std::string& text) const {
    WriteFileBytes(App("KEYSET.INI"), text);
}

std::string TPellmarkFolders::ReadKeyset() const {
    return ReadFileBytes(App("KEYSET.INI"));
}

std::string TPellmarkFolders::Keyset(int port, const std::string& more) const {
    return "[MAIN]\r\nWowPath=" + m_gameDir + "\r\nServerIP=127.0.0.1\r\nServerPort=" + std::to_string(port) +
           "\r\n" + more + "\r\n";
}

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

TPellmarkProcess::TPellmarkProcess(const std::string& exePath)
    : TProcess(exePath, "\"" + exePath + "\"", exePath.substr(0, exePath.rfind('\\') + 1)) {}

bool HasProcessWindow(DWORD processId, const char* className) {
    return FindProcessWindow(processId, className) != nullptr;
}

HWND FindControl(HWND root, int id) {
    TFindControl find{id, nullptr};
    EnumChildWindows(root, FindControlProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

bool ConfirmFolderInPicker(DWORD processId, const std::string& folder, DWORD timeoutMs) {
    const HWND picker = WaitForProcessDialog(processId, timeoutMs);
    return picker && SelectFolderInPicker(picker, folder) && PressDialogButton(picker, IDOK);
}

bool SavePaintedWindowPng(HWND hwnd, const std::string& path) {
    BringToFront(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(400);
    return SaveWindowPng(hwnd, path);
}

bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

bool BringToFront(HWND hwnd) {
    SetForegroundWindow(hwnd);
    for (int i = 0; i < 200 && GetForegroundWindow() != hwnd; ++i) Sleep(10);
    return GetForegroundWindow() == hwnd;
}

// Until the window's thread waits for input with nothing pending (a window that has just appeared
// may still be settling, and would lose a click).
void WaitUntilIdle(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    TUniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (process) WaitForInputIdle(process.Get(), 5000);
}

void ClickControl(HWND control) {
    WaitUntilIdle(control);
    BringToFront(GetAncestor(control, GA_ROOT));
    ClickAtNoPump(WindowCentre(control));
}

void TapKey(HWND window, BYTE vk) {
    WaitUntilIdle(window);
    BringToFront(window);
    KeyEvent(vk, true);
    KeyEvent(vk, false);
}

std::string WindowText(HWND hwnd) {
    char text[1024] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string StatusBarText(HWND bar, int part) {
    DWORD pid = 0;
    GetWindowThreadProcessId(bar, &pid);
    // Wine's SB_GETTEXTLENGTHA counts characters, not bytes: read into a buffer that holds any part.
    TUniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
    if (!process) return "";
    std::string text(1024, '\0');
    void* remote = VirtualAllocEx(process.Get(), nullptr, text.size(), MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return "";
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote));
    SIZE_T got = 0;
    ReadProcessMemory(process.Get(), remote, text.data(), text.size(), &got);
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

bool WaitForStatusText(HWND bar, int part, const std::string& piece, DWORD timeoutMs, std::string* seen) {
    const DWORD start = GetTickCount();
    for (;;) {
        const std::string text = StatusBarText(bar, part);
        if (seen) *seen = text;
        if (text.find(piece) != std::string::npos) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
}
