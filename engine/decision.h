// The decision behind the two hooks: the keyboard rule, the mouse-wheel rule, GetCycleKey and the
// key sending. Portable; the platform (screen, key state, key sender, event) comes in through
// IHookPlatform, which hook_platform_win32.cpp implements and the tests fake.
// A decision acts only on what one reload wrote completely: it reads the reload generation
// (reload_generation.h) before and after it takes its entry from the cycle table, and when a
// reload was writing, or the generation moved, the key passes as pressed (nothing is sent, no
// record is written). Each decision decodes the screen into a cell table of its own.
#pragma once

#include <cstdint>

#include "screen_state.h"
#include "shared/records.h"

struct TModifierKeys {
    bool Shift, Ctrl, Alt; // true = held down
};

class IHookPlatform {
public:
    // Reads the screen into cells; true when the screen marker was found.
    virtual bool ReadScreen(TCellTable& cells) noexcept = 0;
    // 1 when cells show a class 0-9 and a talent 0-2; both outputs are written either way.
    virtual int GetZhiYeTianFu(const TCellTable& cells, int32_t* zhiYe, int32_t* tianFu) noexcept = 0;
    // 1 when the NUL-terminated expression holds over cells.
    virtual int CheckCondition(const TCellTable& cells, const char* expression,
                               uint8_t focusCast) noexcept = 0;
    // Shift, Ctrl and Alt as the thread sees them at the message being handled.
    virtual TModifierKeys ReadModifierKeys() noexcept = 0;
    virtual void SendKeyEvent(uint8_t vk, bool keyUp) noexcept = 0; // scan code 0, no flags
    virtual void* OpenSpellEvent() noexcept = 0;                    // the "BRAMWELD" event, or null
    virtual void SetSpellEvent(void* event) noexcept = 0;

protected:
    ~IHookPlatform() = default;
};

// One call of the get-message hook, reduced to the values the rule reads.
struct TMouseHookCall {
    int Code;
    uint32_t Removing; // the hook's wParam: 0 = the message is only peeked at
    uint32_t Message;
    uint32_t WParam; // the message's
    uint32_t LParam;
    uint32_t Time;
};

// The key to send for the pressed combination (VKey 0 = none). Writes the status record and
// signals the event when a condition held.
TYPE_HOTKEY GetCycleKey(IHookPlatform& platform, TYPE_HOTKEY pressed) noexcept;

// The keyboard hook's rule for one call: true when a key was sent and the key-down is to be
// discarded, false to pass the call on. A key whose virtual key no Corvane key has passes on
// before any call of the platform.
bool DecideKeyboardHook(IHookPlatform& platform, int code, uint32_t vk, uint32_t flags) noexcept;

// The get-message hook's rule for one call; the message is always passed on.
void DecideMouseHook(IHookPlatform& platform, const TMouseHookCall& call) noexcept;

// Sends key with its modifiers around it, with no pause between the events.
void SendCycleKey(IHookPlatform& platform, const TYPE_HOTKEY& key) noexcept;

struct THotkeyText {
    char Text[32];
};

// The combination as trace text: "EmptyStr", or "CTRL + ALT + SHIFT + " (flags set) and the
// key's low byte as one character.
THotkeyText GetHotkeyText(const TYPE_HOTKEY& key) noexcept;
