// Setting and removing the two hooks (see hook_install.h).
#include "hook_install.h"

#include "pindle_state.h"

namespace {

// ERROR_HOOK_NOT_INSTALLED: reported when the platform failed without giving a reason, so that a
// failure never reads as 0, success.
constexpr uint32_t kUnknownHookError = 1431;

// An error of 5 is traced and returned as 5, an error of 0 as 1431.
uint32_t ReportFailure(uint32_t error) {
    const uint32_t code = error != 0 ? error : kUnknownHookError;
    DebugTrace("HookGameDll - SetWindowsHookEx failed:%d\n", code);
    return code;
}

// A null handle makes no platform call and no trace, so a second removal does nothing.
void RemoveOne(IHookSetter& setter, void*& hook, const char* okTrace, const char* failTrace) {
    if (!hook) return;
    DebugTrace(setter.RemoveHook(hook) ? okTrace : failTrace);
    // InstallHooks sets only a hook whose handle is null, so a handle kept here would block the
    // next install.
    hook = nullptr;
}

} // namespace

int InstallHooks(IHookSetter& setter, THookHandles& hooks) noexcept {
    // Held back until the keyboard hook has been tried, because a mouse failure does not stop that
    // attempt.
    uint32_t mouseError = 0;
    if (!hooks.Mouse) {
        const TSetHookResult mouse = setter.SetHook(THookKind::Mouse);
        hooks.Mouse = mouse.Hook;
        mouseError = mouse.Error;
    }
    if (!hooks.Keyboard) {
        const TSetHookResult keyboard = setter.SetHook(THookKind::Keyboard);
        hooks.Keyboard = keyboard.Hook;
        // A mouse hook set above stays in hooks.Mouse, so after a keyboard error a repeated call
        // retries just the keyboard hook.
        if (!hooks.Keyboard) return static_cast<int>(ReportFailure(keyboard.Error));
    }
    if (!hooks.Mouse) return static_cast<int>(ReportFailure(mouseError));
    DebugTrace("HookGameDll - SetWindowsHookEx Ok!, g_hKeyboardHook = %x, g_hMouseHook = %x \n",
               hooks.Keyboard, hooks.Mouse);
    return 0;
}

int UninstallHooks(IHookSetter& setter, THookHandles& hooks) noexcept {
    DebugTrace("UninstallHook: g_hKeyboardHook = %x, g_hMouseHook = %x", hooks.Keyboard, hooks.Mouse);
    RemoveOne(setter, hooks.Keyboard, "HookGameDll - UninstallHook Keyboard Ok!\n",
              "HookGameDll - UninstallHook Keyboard Fail!\n");
    RemoveOne(setter, hooks.Mouse, "HookGameDll - UninstallHook Mouse Ok!\n",
              "HookGameDll - UninstallHook Mouse Fail!\n");
    return 0;
}
