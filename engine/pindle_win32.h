// Pindle's Win32-only per-process state and entry points.
#pragma once

#include <windows.h>

#include "shared/records.h"

extern HMODULE g_hModule;
extern HHOOK g_hKeyboardHook;
extern HHOOK g_hMouseHook;

// This process's view of the cycle table, or null; called once, by the process attach.
TYPE_CYCLEINFO* GetAllTianFuMemAdd();

extern "C" {
int __stdcall HGD_UninstallHook();
}
