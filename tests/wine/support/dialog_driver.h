// Test driver for the standard dialogs of another process: message boxes and the shell's folder
// picker, both of window class "#32770". Found by process, pressed by control ID.
#pragma once

#include <windows.h>

#include <string>

// The first visible top-level window of the process with this class that is not `except`: now
// (null when none), or waiting up to timeoutMs.
HWND FindProcessWindow(DWORD processId, const char* className, HWND except = nullptr);
HWND WaitForProcessWindow(DWORD processId, const char* className, DWORD timeoutMs, HWND except = nullptr);

// The first visible "#32770" top-level window of the process that is not `except`, waiting up to
// timeoutMs (such dialogs appear 50 to 350 ms after they are asked for); null when none came.
HWND WaitForProcessDialog(DWORD processId, DWORD timeoutMs, HWND except = nullptr);

// The texts of the dialog's STATIC controls, joined by "\n" (a message box's text is one of them).
std::string DialogStaticTexts(HWND dialog);

// Presses a button of the dialog by control ID (IDOK, IDCANCEL, ...), as a click would.
bool PressDialogButton(HWND dialog, int id);

// The name of the item selected in a folder picker's tree, as the tree shows it ("" for none).
std::string PickerSelectedName(HWND picker);

// Selects a folder in a folder picker: the path is written into the picker's process and handed
// over with BFFM_SETSELECTIONA, again until the picker's tree shows the folder selected. False
// when it never did (a Chinese path, for one: Wine's picker cannot select it).
bool SelectFolderInPicker(HWND picker, const std::string& path);
