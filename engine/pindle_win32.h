// Pindle's Win32-only per-process state and entry points.
#pragma once

#include <windows.h>

#include "shared/records.h"

class IHookPlatform;

extern HMODULE g_hModule;
extern HHOOK g_hKeyboardHook;
extern HHOOK g_hMouseHook;

// This process's view of the cycle table, or null; called once, by the process attach.
TYPE_CYCLEINFO* GetAllTianFuMemAdd();

// Keeps Pindle loaded for the life of this process; called first by every export.
void PinForExportCaller();

// The export "ReloadAllZhiYe" (Pindle.def): pins, then loads the cycle table.
extern "C" int32_t ReloadAllZhiYeExport();

// The decision's platform in this process: screen, key state, key sender, event.
IHookPlatform& GetHookPlatform();

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);

extern "C" {
int __stdcall HGD_InstallHook();
int __stdcall HGD_UninstallHook();
}
