// Pindle's hook exports: setting and removing the global keyboard and get-message hooks.
#include <windows.h>

#include "pindle_state.h"
#include "pindle_win32.h"

HHOOK g_hKeyboardHook = nullptr;
HHOOK g_hMouseHook = nullptr;

namespace {

// Removes one hook; its handle is cleared whether or not the removal succeeded.
void RemoveHook(HHOOK& hook, const char* okTrace, const char* failTrace) {
    if (!hook) return;
    DebugTrace(UnhookWindowsHookEx(hook) ? okTrace : failTrace);
    hook = nullptr;
}

} // namespace

extern "C" int __stdcall HGD_UninstallHook() {
    DebugTrace("UninstallHook: g_hKeyboardHook = %x, g_hMouseHook = %x", g_hKeyboardHook, g_hMouseHook);
    RemoveHook(g_hKeyboardHook, "HookGameDll - UninstallHook Keyboard Ok!\n",
               "HookGameDll - UninstallHook Keyboard Fail!\n");
    RemoveHook(g_hMouseHook, "HookGameDll - UninstallHook Mouse Ok!\n", "HookGameDll - UninstallHook Mouse Fail!\n");
    return 0;
}
