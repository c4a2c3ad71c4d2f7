// The decision's platform on Win32: the screen reader, the condition language, the key state,
// keybd_event and the "BRAMWELD" event.
#include <windows.h>

#include <cstdint>

#include "condition.h"
#include "decision.h"
#include "pindle_win32.h"
#include "screen_state.h"
#include "shared/object_names.h"

namespace {

bool IsKeyDown(int vk) {
    return (static_cast<uint16_t>(GetKeyState(vk)) & 0xFF00) != 0;
}

class THookPlatformWin32 final : public IHookPlatform {
public:
    bool ReadScreen(TCellTable& cells) noexcept override { return GetMem(cells); }
    int GetZhiYeTianFu(const TCellTable& cells, int32_t* zhiYe, int32_t* tianFu) noexcept override {
        return ::GetZhiYeTianFu(cells, zhiYe, tianFu);
    }
    int CheckCondition(const TCellTable& cells, const char* expression, uint8_t focusCast) noexcept override {
        return ::CheckCondition(expression, focusCast, cells);
    }
    // One GetKeyboardState reads the thread's key state that GetKeyState reads key by key: every
    // key press of the desktop passes here, and under Wine each call is a server round trip.
    TModifierKeys ReadModifierKeys() noexcept override {
        BYTE state[256];
        if (!GetKeyboardState(state)) return {IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL), IsKeyDown(VK_MENU)};
        return {(state[VK_SHIFT] & 0x80) != 0, (state[VK_CONTROL] & 0x80) != 0, (state[VK_MENU] & 0x80) != 0};
    }
    void SendKeyEvent(uint8_t vk, bool keyUp) noexcept override {
        keybd_event(vk, 0, keyUp ? KEYEVENTF_KEYUP : 0, 0);
    }
    // The handle stays open for the life of the process (see SignalSpellEvent).
    void* OpenSpellEvent() noexcept override { return OpenEventA(EVENT_ALL_ACCESS, FALSE, SPELL_EVENT_NAME); }
    void SetSpellEvent(void* event) noexcept override { SetEvent(event); }
};

} // namespace

IHookPlatform& GetHookPlatform() {
    static THookPlatformWin32 platform;
    return platform;
}
