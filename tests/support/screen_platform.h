// The hooks' platform over a screen held in memory: the real screen reader and condition language
// behind IHookPlatform, as the Win32 platform calls them, with the window's pixel buffer kept as
// GetMem keeps one, no modifier held, and the key events counted. One per thread, as each thread
// of a process has its own call of the hook. Header-only and portable.
#pragma once

#include <vector>

#include "condition.h"
#include "decision.h"
#include "screen_state.h"
#include "support/fake_screen.h"

class TScreenPlatform final : public IHookPlatform {
public:
    explicit TScreenPlatform(TFakeScreen& screen)
        : m_screen(screen),
          m_pixels(size_t{MARKER_WINDOW} * MARKER_WINDOW) {}
    bool ReadScreen(TCellTable& cells) noexcept override {
        return ReadScreenState(cells, m_screen, &m_pixels);
    }
    int GetZhiYeTianFu(const TCellTable& cells, int32_t* zhiYe, int32_t* tianFu) noexcept override {
        return ::GetZhiYeTianFu(cells, zhiYe, tianFu);
    }
    int CheckCondition(const TCellTable& cells, const char* expression, uint8_t focusCast) noexcept override {
        return ::CheckCondition(expression, focusCast, cells);
    }
    TModifierKeys ReadModifierKeys() noexcept override { return {}; }
    void SendKeyEvent(uint8_t vk, bool keyUp) noexcept override {
        ++Sent;
        if (!keyUp) LastDown = vk;
    }
    void* OpenSpellEvent() noexcept override { return &m_event; }
    void SetSpellEvent(void*) noexcept override {}

    int Sent = 0;         // key events, down and up
    uint8_t LastDown = 0; // the key of the last key-down sent

private:
    TFakeScreen& m_screen;
    std::vector<uint32_t> m_pixels;
    int m_event = 0;
};
