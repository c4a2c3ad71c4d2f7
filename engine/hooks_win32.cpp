// Pindle's hook exports and the two hook procedures: they translate the platform's calls for
// the portable rules of decision.cpp and hook_install.cpp.
#include <windows.h>

#include "decision.h"
#include "hook_install.h"
#include "pindle_state.h"
#include "pindle_win32.h"

// Null in processes that did not install the hooks; Windows ignores the handle given to
// CallNextHookEx, so the chain goes on there too.
HHOOK g_hKeyboardHook = nullptr;
HHOOK g_hMouseHook = nullptr;

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto flags = static_cast<uint32_t>(lParam);
    // Returning 1 without calling CallNextHookEx swallows the key: the target window never
    // receives it.
    if (DecideKeyboardHook(GetHookPlatform(), code, static_cast<uint32_t>(wParam), flags)) return 1;
    return CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
}

// The decision's outcome is not used here, so unlike a key, a message is always passed on.
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (const auto* msg = reinterpret_cast<const MSG*>(lParam)) {
        const TMouseHookCall call{code,
                                  static_cast<uint32_t>(wParam),
                                  msg->message,
                                  static_cast<uint32_t>(msg->wParam),
                                  static_cast<uint32_t>(msg->lParam),
                                  msg->time};
        DecideMouseHook(GetHookPlatform(), call);
    }
    return CallNextHookEx(g_hMouseHook, code, wParam, lParam);
}

namespace {

class THookSetterWin32 final : public IHookSetter {
public:
    TSetHookResult SetHook(THookKind kind) noexcept override {
        // Thread id 0 hooks all threads of the desktop, which requires the procedures to live in a
        // DLL; g_hModule is set at process attach.
        HHOOK hook = kind == THookKind::Keyboard
                         ? SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, g_hModule, 0)
                         : SetWindowsHookExA(WH_GETMESSAGE, MouseHookProc, g_hModule, 0);
        return {hook, hook ? 0u : static_cast<uint32_t>(GetLastError())};
    }
    bool RemoveHook(void* hook) noexcept override {
        return UnhookWindowsHookEx(static_cast<HHOOK>(hook)) != FALSE;
    }
};

// Runs a portable rule on this process's two handles.
template <class Rule> int WithHookHandles(Rule rule) {
    THookSetterWin32 setter;
    THookHandles hooks{g_hKeyboardHook, g_hMouseHook};
    const int result = rule(setter, hooks);
    // Written back even after an error, since a mouse hook set before a keyboard failure needs its
    // handle for removal.
    g_hKeyboardHook = static_cast<HHOOK>(hooks.Keyboard);
    g_hMouseHook = static_cast<HHOOK>(hooks.Mouse);
    return result;
}

} // namespace

extern "C" int __stdcall HGD_InstallHook() {
    PinForExportCaller();
    return WithHookHandles(InstallHooks);
}

extern "C" int __stdcall HGD_UninstallHook() {
    PinForExportCaller();
    return WithHookHandles(UninstallHooks);
}
