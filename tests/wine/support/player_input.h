// Test helper: input as a player gives it, to the foreground window: keys with their real scan
// codes (keybd_event), mouse moves, clicks and wheel turns at screen points (SetCursorPos, mouse_event),
// and a pump that lets the window layer handle what arrived. Header-only; tests/wine only.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

#include "raw_input.h"
#include "ui/application.h"

// What this thread's queue holds, handled as the application's message loop handles it.
inline void ProcessApplicationMessages() {
    Application.ProcessMessages();
}

// Handles this thread's messages for ms milliseconds.
inline void PumpFor(DWORD ms) {
    PumpMessagesFor(ms, ProcessApplicationMessages);
}

// Handles messages until done() holds or timeoutMs has passed; whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    return PumpMessagesUntil(done, timeoutMs, ProcessApplicationMessages);
}

// Presses the modifiers in order, taps the key, releases them in reverse order, then pumps.
inline void PressKeys(std::initializer_list<BYTE> modifiers, BYTE vk, DWORD pumpMs = 80) {
    for (BYTE m : modifiers) KeyEvent(m, true);
    KeyEvent(vk, true);
    KeyEvent(vk, false);
    for (auto it = modifiers.end(); it != modifiers.begin();) KeyEvent(*--it, false);
    PumpFor(pumpMs);
}

inline void ClickAt(POINT screen, DWORD pumpMs = 80) {
    ClickAtNoPump(screen);
    PumpFor(pumpMs);
}

// A click at a point of a window's client area.
inline void ClickClient(HWND hwnd, int x, int y, DWORD pumpMs = 80) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    ClickAt(p, pumpMs);
}

// A click in the middle of a window.
inline void ClickWindow(HWND hwnd, DWORD pumpMs = 80) {
    ClickAt(WindowCentre(hwnd), pumpMs);
}

// The pointer moved to a screen point, as a mouse moves it, then a pump.
inline void MoveMouseTo(POINT screen, DWORD pumpMs = 30) {
    SetCursorPos(screen.x, screen.y);
    mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
    PumpFor(pumpMs);
}

// One notch of the wheel (up: away from the user) with the pointer at a screen point.
inline void WheelAt(POINT screen, bool up, DWORD pumpMs = 80) {
    SetCursorPos(screen.x, screen.y);
    mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(up ? WHEEL_DELTA : -WHEEL_DELTA), 0);
    PumpFor(pumpMs);
}
