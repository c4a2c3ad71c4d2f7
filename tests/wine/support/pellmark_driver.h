// Test driver for Pellmark.exe as a user runs it: a program folder of its own with the built
// deliverables, the add-on files and the update notes; a game folder with the stand-in game as
// wow.exe; the program started as a process; its windows found by class name, their controls by
// ID, their texts read from outside (status bar parts through memory of the program's process).
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "dialog_driver.h"
#include "wine_child.h"
#include "shared/win32_handle.h"

// Two folders under the temp folder (ASCII names: Wine's folder picker cannot select others),
// removed at the end as far as nothing holds their files.
class TPellmarkFolders {
public:
    explicit TPellmarkFolders(const std::string& name);
    ~TPellmarkFolders();
    TPellmarkFolders(const TPellmarkFolders&) = delete;
    TPellmarkFolders& operator=(const TPellmarkFolders&) = delete;

    // The program folder, with a trailing backslash.
    const std::string& AppDir() const { return m_appDir; }
    std::string App(const std::string& name) const { return m_appDir + name; }
    // The game folder holding wow.exe, without a trailing backslash (as the picker gives it).
    const std::string& GameDir() const { return m_gameDir; }
    // A folder beside the game folder without wow.exe.
    const std::string& EmptyDir() const { return m_emptyDir; }

    void WriteKeyset(const std::string& text) const;
    std::string ReadKeyset() const;
    // A KEYSET.INI naming the game folder and the update server on 127.0.0.1.
    std::string Keyset(int port, const std::string& more = "") const;

private:
    std::string m_root, m_appDir, m_gameDir, m_emptyDir;
};

// The bytes of every file of a folder (with its trailing backslash), by name.
std::map<std::string, std::string> FolderBytes(const std::string& dir);

// Pellmark.exe of a program folder, running in that folder; killed on destruction if it still runs.
class TPellmarkProcess : public TProcess {
public:
    explicit TPellmarkProcess(const std::string& exePath);
};

// Whether the process has a visible top-level window of this class now.
bool HasProcessWindow(DWORD processId, const char* className);
// A control anywhere under a window, by its ID (the main window's nested panels repeat none).
HWND FindControl(HWND root, int id);
// At the start: waits for the folder picker of the process, selects the folder in it and
// confirms; false when no picker came or the folder could not be selected.
bool ConfirmFolderInPicker(DWORD processId, const std::string& folder, DWORD timeoutMs);
// The window in front and painted, copied from the screen into a PNG file.
bool SavePaintedWindowPng(HWND hwnd, const std::string& path);
// Waits until the window is gone or hidden.
bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs);
// Brings the window to the front and waits until it is the foreground window.
bool BringToFront(HWND hwnd);
// A player's click in the middle of a control of another process (its window in front first).
void ClickControl(HWND control);
// A player's press of a key (scan code included) while the window is in front.
void TapKey(HWND window, BYTE vk);
// A window's text (WM_GETTEXT works across processes).
std::string WindowText(HWND hwnd);
// The text of part `part` of a status bar of another process (SB_SIMPLEID: the simple text).
std::string StatusBarText(HWND bar, int part);
// Waits until the status bar's part shows text containing `piece`; the last text seen.
bool WaitForStatusText(HWND bar, int part, const std::string& piece, DWORD timeoutMs,
                       std::string* seen = nullptr);
